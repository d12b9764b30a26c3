// Which part of a scrolled list shows the control that takes the keyboard focus.
#include "theme/focus_scroller.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

TEST(FocusScroller, ScrollsAsLittleAsShowsTheControlWithItsRing) {
  // A view 200 high over 1000 of content, with a margin of 8 for the ring.
  const struct {
    const char* what;
    double top, bottom, contentY, expected;
  } cases[] = {
      {"already in view", 50, 90, 0, 0},
      {"just in view with its ring", 8, 192, 0, 0},
      {"below the view", 300, 340, 0, 148},
      {"its ring below the view", 150, 195, 0, 3},
      {"above the view", 100, 140, 400, 92},
      {"taller than the view: its top", 300, 600, 0, 292},
      {"near the end: no further than the content", 960, 1000, 0, 800},
      {"near the start: no further than the top", 2, 40, 300, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(FocusScroller::contentYToShow(c.top, c.bottom, 200, c.contentY, 1000, 8),
                     c.expected)
        << c.what;
  }
}

TEST(FocusScroller, ContentThatFitsNeverScrolls) {
  EXPECT_DOUBLE_EQ(FocusScroller::contentYToShow(150, 190, 200, 0, 180, 8), 0);
}

}  // namespace
}  // namespace ludo

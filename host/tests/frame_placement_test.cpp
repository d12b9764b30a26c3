/*
 * Checks PlaceFrame with a request of 1080 x 800 at several DPI values and work areas. The size is
 * scaled by dpi / 96, cut to the work area less 32 and then centred. At 144 DPI the width becomes
 * 1620, and (2560 - 1620) / 2 gives an x of 470.
 */
#include "frame_placement.h"

#include <gtest/gtest.h>

namespace ludo::host {
namespace {

struct PlacementCase {
  const char* name;
  double dpi;
  RECT workArea;
  FramePlacement expected;
};

class FramePlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FramePlacementTest, ScalesClampsAndCentresInTheWorkArea) {
  const PlacementCase& c = GetParam();
  const FramePlacement placed = PlaceFrame(1080, 800, c.dpi / 96.0, c.workArea);
  EXPECT_EQ(placed.x, c.expected.x);
  EXPECT_EQ(placed.y, c.expected.y);
  EXPECT_EQ(placed.width, c.expected.width);
  EXPECT_EQ(placed.height, c.expected.height);
}

// Positions include the work area's own origin: the monitor on the left gives -1920 + (1920 -
// 1080) / 2 = -1500, the taskbar at the top 40 + (1040 - 800) / 2 = 160.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePlacementTest,
    ::testing::Values(
        PlacementCase{"Dpi96", 96, {0, 0, 1920, 1040}, {420, 120, 1080, 800}},
        PlacementCase{"Dpi144", 144, {0, 0, 2560, 1400}, {470, 100, 1620, 1200}},
        // 2160 x 1600 does not fit: both sides are cut to the work area less 32.
        PlacementCase{"Dpi192Clamped", 192, {0, 0, 1920, 1040}, {16, 16, 1888, 1008}},
        // 1237.5 and 916.67 are cut towards zero.
        PlacementCase{"Dpi110CutsFractions", 110, {0, 0, 1920, 1040}, {341, 62, 1237, 916}},
        // 287 / 2 drops the remainder.
        PlacementCase{"OddWidthHalvesDown", 96, {0, 0, 1367, 1040}, {143, 120, 1080, 800}},
        PlacementCase{"WorkAreaBelowTopTaskbar", 96, {0, 40, 1920, 1080}, {420, 160, 1080, 800}},
        PlacementCase{"SecondMonitorOnTheLeft", 96, {-1920, 0, 0, 1040}, {-1500, 120, 1080, 800}},
        PlacementCase{"SmallScreenBothClamped", 96, {0, 0, 1024, 728}, {16, 16, 992, 696}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ludo::host

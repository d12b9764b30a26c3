/*
 * Checks the celebration overlay and the painters behind it at two levels. The fixture tests hand
 * the overlay an event inside a Qt Quick scene, set the controller's time by hand instead of
 * waiting, and then read the painter it currently exposes or grab the window. The later tests need
 * no scene: they build painters directly and query them or sample the pixels they paint. Events
 * count by object, not by value, so a test that means the same event has to reuse one pointer.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QQuickPaintedItem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "image_compare.h"
#include "quick_scene.h"
#include "rendering/board_celebration.h"
#include "rendering/bow_arrow_painter.h"
#include "rendering/trophy_painter.h"

namespace ludo {
namespace {

using testing::QuickScene;

// Each call allocates a new event, so two calls with equal arguments still make two different
// celebrations.
std::shared_ptr<const CelebrationEvent> event(int seat, bool over) {
  return std::make_shared<const CelebrationEvent>(CelebrationEvent{seat, over});
}

struct CelebrationTest : ::testing::Test {
  QuickScene scene;
  BoardCelebration* overlay = scene.add<BoardCelebration>(450, 450);
};

TEST_F(CelebrationTest, DurationDependsOnTheEventAndReducedMotion) {
  struct Case {
    bool over, reduce;
    int ms;
  };
  for (const Case& c : {Case{false, false, 1600}, Case{true, false, 3200}, Case{true, true, 800},
                        Case{false, true, 800}}) {
    // The setting goes first because the duration is picked when the event arrives. With reduced
    // motion it is 800 ms whether or not the match is over.
    overlay->setReduceMotion(c.reduce);
    overlay->setEvent(event(1, c.over));
    EXPECT_EQ(overlay->controller()->duration(), c.ms);
    EXPECT_TRUE(overlay->playing());
  }
}

TEST_F(CelebrationTest, PlaysOncePerEventObjectAndDrawsNothingOnceEnded) {
  auto first = event(2, false);
  overlay->setEvent(first);
  overlay->controller()->setCurrentTime(800);
  ASSERT_TRUE(overlay->currentPainter().has_value());
  overlay->controller()->setCurrentTime(1600);
  EXPECT_FALSE(overlay->playing());
  EXPECT_FALSE(overlay->currentPainter().has_value());
  overlay->setEvent(first);  // the same event after a rebuild stays finished
  EXPECT_FALSE(overlay->playing());
  overlay->setEvent(event(2, false));  // equal fields, another object: plays again
  EXPECT_TRUE(overlay->playing());
  EXPECT_EQ(overlay->controller()->currentTime(), 0);
  overlay->setEvent(nullptr);
  EXPECT_FALSE(overlay->currentPainter().has_value());
}

TEST_F(CelebrationTest, ReducedMotionAloneDoesNotRestart) {
  overlay->setEvent(event(0, true));
  overlay->controller()->setCurrentTime(1000);
  overlay->setReduceMotion(true);
  EXPECT_EQ(overlay->controller()->currentTime(), 1000);
  EXPECT_EQ(overlay->controller()->duration(), 3200);
  // The running event keeps its time and duration, yet the painter follows the new setting at
  // once: unfrozen progress would be 1000 / 3200 = 0.3125, not 0.3.
  EXPECT_DOUBLE_EQ(overlay->currentPainter()->pose(), 0.3);
}

TEST_F(CelebrationTest, RepaintsOnlyWhenTheFrameChanges) {
  overlay->setEvent(event(0, false));
  overlay->controller()->setCurrentTime(100);
  const int before = overlay->repaintRequests();
  // Setting the time it already has yields an equal frame and must cost no repaint; the step to
  // 200 must ask for exactly one.
  overlay->controller()->setCurrentTime(100);
  EXPECT_EQ(overlay->repaintRequests(), before);
  overlay->controller()->setCurrentTime(200);
  EXPECT_EQ(overlay->repaintRequests(), before + 1);
}

// The overlay as it was drawn before it painted on the pool: the painter straight onto the item.
class DirectCelebration : public QQuickPaintedItem {
 public:
  explicit DirectCelebration(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
  }
  void show(const CelebrationPainter& painter) {
    // Keeps a copy, so the picture no longer depends on the overlay's painter. show has to run
    // before the first paint, which reads the optional without testing it.
    _painter.emplace(painter);
    update();
  }
  void paint(QPainter* painter) override { _painter->paint(*painter, QSizeF(width(), height())); }

 private:
  std::optional<CelebrationPainter> _painter;
};

TEST_F(CelebrationTest, FramesLookAsWhenPaintedStraightOntoTheItem) {
  QuickScene reference;
  auto* direct = reference.add<DirectCelebration>(450, 450);
  for (QuickScene* s : {&scene, &reference}) s->window().setColor(QColor(0x58, 0x3D, 0x18));
  struct Frame {
    int seat;
    bool over;
    int ms;
  };
  for (const Frame& f : {Frame{0, true, 0}, Frame{0, true, 450}, Frame{1, true, 1300},
                         Frame{3, true, 2200}, Frame{2, false, 700}, Frame{2, false, 1200}}) {
    overlay->setEvent(event(f.seat, f.over));
    overlay->controller()->setCurrentTime(f.ms);
    ASSERT_TRUE(overlay->currentPainter().has_value());
    direct->show(*overlay->currentPainter());
    const QImage drawn = scene.grab();
    const QImage expected = reference.grab();
    ASSERT_EQ(drawn.size(), expected.size());
    QImage ground(drawn.size(), drawn.format());
    ground.fill(scene.window().color());
    // Without this, two windows that both drew nothing would agree and the next check would pass.
    EXPECT_GT(testing::compareImages(drawn, ground).largest, 100) << "nothing drawn at " << f.ms;
    EXPECT_LE(testing::compareImages(drawn, expected).largest, 1)
        << "seat " << f.seat << " at " << f.ms;
  }
}

TEST_F(CelebrationTest, LeavesNoPictureBehindOnceEnded) {
  scene.window().setColor(QColor(0x58, 0x3D, 0x18));
  overlay->setEvent(event(1, true));
  overlay->controller()->setCurrentTime(900);
  const QImage during = scene.grab();
  QImage ground(during.size(), during.format());
  // QImage's equality also compares size and format, so the bare ground takes both from the grab.
  ground.fill(scene.window().color());
  ASSERT_NE(during, ground);
  overlay->controller()->setCurrentTime(3200);
  EXPECT_EQ(scene.grab(), ground);
}

TEST(CelebrationPainterTest, RepaintTest) {
  auto e = event(0, false);
  const CelebrationPainter old(0.5, e, false);
  EXPECT_FALSE(CelebrationPainter(0.5, e, false).shouldRepaint(old));
  EXPECT_TRUE(CelebrationPainter(0.6, e, false).shouldRepaint(old));
  EXPECT_TRUE(CelebrationPainter(0.5, event(0, false), false).shouldRepaint(old));
  EXPECT_TRUE(CelebrationPainter(0.5, e, true).shouldRepaint(old));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is unequal even to itself, so a progress that is not a number repaints rather than passing
  // as unchanged.
  EXPECT_TRUE(CelebrationPainter(nan, e, false).shouldRepaint(CelebrationPainter(nan, e, false)));
}

TEST(CelebrationPainterTest, BurstsShowInTheirWindows) {
  // Full motion, match over, 3200 ms: burst j shows while 0 < 1.55 t - 0.12 j < 1.
  const std::array<std::pair<double, double>, 5> windows{
      {{0, 2065}, {248, 2312}, {496, 2560}, {743, 2808}, {991, 3055}}};
  for (int j = 0; j < 5; ++j) {
    // The table's times are rounded to whole milliseconds, so each edge is probed 2 ms to either
    // side. Burst 1 opens at 3200 x 0.12 / 1.55 = 247.7 and closes at 3200 x 1.12 / 1.55 = 2312.3.
    // Burst 0's first probe is a slightly negative progress.
    auto shows = [j](double ms) {
      const double e = CelebrationPainter::burstTime(ms / 3200, j);
      return e > 0 && e < 1;
    };
    EXPECT_FALSE(shows(windows[j].first - 2)) << j;
    EXPECT_TRUE(shows(windows[j].first + 2)) << j;
    EXPECT_TRUE(shows(windows[j].second - 2)) << j;
    EXPECT_FALSE(shows(windows[j].second + 2)) << j;
  }
  // Reduced motion freezes the pose at 0.3: bursts 0..3 at 0.465, 0.345, 0.225, 0.105, no 4.
  EXPECT_NEAR(CelebrationPainter::burstTime(0.3, 0), 0.465, 1e-12);
  EXPECT_NEAR(CelebrationPainter::burstTime(0.3, 3), 0.105, 1e-12);
  // 1.55 x 0.3 - 0.12 x 4 = -0.015, so burst 4 has not begun at the frozen pose.
  EXPECT_LT(CelebrationPainter::burstTime(0.3, 4), 0);
}

QImage paintFrame(double progress, std::shared_ptr<const CelebrationEvent> e) {
  QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  CelebrationPainter(progress, e, false).paint(p, QSizeF(300, 300));
  return image;
}

int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  // QRect's bottom and right are the last row and column inside it, hence the inclusive loops: an
  // area 100 wide at 0 covers columns 0 to 99.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += qAlpha(image.pixel(x, y)) > 0;
  }
  return ink;
}

TEST(CelebrationPainterTest, FirstFrameIsARingOfStreamersWithoutBursts) {
  const QImage start = paintFrame(0, event(0, true));
  // Streamers sit on a ring of radius 0.08 s = 24 px round the centre.
  EXPECT_GT(inkIn(start, QRect(120, 120, 60, 60)), 100);
  EXPECT_EQ(inkIn(start, QRect(0, 0, 100, 100)), 0);  // burst 0's corner is empty
  const QImage later = paintFrame(0.3, event(0, true));
  EXPECT_GT(inkIn(later, QRect(0, 0, 110, 110)), 50);
  const QImage notOver = paintFrame(0.3, event(0, false));
  // Seat and progress are the same, so the extra ink in the corner comes from the match being
  // over.
  EXPECT_LT(inkIn(notOver, QRect(0, 0, 60, 60)), inkIn(later, QRect(0, 0, 60, 60)));
}

TEST(GlyphTest, TrophyHandlesAreMirrorImages) {
  QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  detail::TrophyPainter().paint(p, QSizeF(200, 200));
  p.end();
  // Compare the handles' columns (x < 37 and x > 63 in design units), away from the star.
  int differing = 0, inked = 0;
  for (int y = 40; y < 116; ++y) {
    for (int x = 20; x < 74; ++x) {
      const QColor left = image.pixelColor(x, y);
      // The picture has 2 px per design unit, so 37 units is column 74. Column x mirrors to 199 -
      // x: 20 pairs with 179, and 73 with 126.
      const QColor right = image.pixelColor(199 - x, y);
      inked += left.alpha() > 200;
      differing += std::abs(left.alpha() - right.alpha()) > 40;
    }
  }
  EXPECT_GT(inked, 300);
  EXPECT_LT(differing, inked / 20);
}

TEST(GlyphTest, BowAndArrowIsWhiteStrokes) {
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  detail::BowArrowPainter().paint(p, QSizeF(16, 16));
  p.end();
  // The shaft, 1.28 px wide, runs along y = 10 of 20: across the rows 7 and 8 of the icon.
  const QColor shaft = image.pixelColor(12, 8);
  // At 0.8 px per unit, y = 10 falls on the border between rows 7 and 8, so each gets 0.64 of the
  // stroke: an alpha near 163, and about 326 together against the 300 asked for.
  EXPECT_GT(shaft.alpha() + qAlpha(image.pixel(12, 7)), 2 * 150);
  EXPECT_GT(shaft.red(), 240);
  EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
}

}  // namespace
}  // namespace ludo

/*
 * Checks the die in three ways: painter geometry and pixels drawn straight into a QImage, the
 * animation state of a live DiceWidget, and window grabs compared with a second way of drawing the
 * same picture. The widget tests share a fixture with one scene and one die. They move the roll
 * and glow controllers by setCurrentTime, so expected values belong to a chosen moment and not to
 * elapsed time. The pixel tests of the pulse pause the glow first, so it cannot advance between
 * two grabs.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <numbers>

#include "image_compare.h"
#include "quick_scene.h"
#include "rendering/accessibility.h"
#include "rendering/argb.h"
#include "rendering/box_shadow_item.h"
#include "rendering/dice_cube_painter.h"
#include "rendering/dice_face.h"
#include "rendering/dice_ring.h"
#include "rendering/dice_widget.h"

namespace ludo {
namespace {

using detail::DiceCubePainter;
using testing::QuickScene;

TEST(DiceCubePainterTest, FacesOfEveryValueAddUpToSeven) {
  // Each row lists opposite faces next to each other, in the order front, back, right, left, top,
  // bottom. For value 1 the pairs are 1+6, 2+5 and 3+4, and the first entry is the value itself.
  const std::array<std::array<int, 6>, 6> expected{{{1, 6, 2, 5, 3, 4},
                                                    {2, 5, 1, 6, 3, 4},
                                                    {3, 4, 1, 6, 2, 5},
                                                    {4, 3, 1, 6, 2, 5},
                                                    {5, 2, 1, 6, 3, 4},
                                                    {6, 1, 2, 5, 3, 4}}};
  for (int value = 1; value <= 6; ++value) {
    EXPECT_EQ(DiceCubePainter::facePips(value), expected[value - 1]) << value;
  }
}

// Vector equality also compares order, so a layout with the right pips listed in another sequence
// fails here.
TEST(DiceCubePainterTest, PipLayouts) {
  using Dots = std::vector<QPointF>;
  EXPECT_EQ(DiceCubePainter::_dots(1), Dots({{0.5, 0.5}}));
  EXPECT_EQ(DiceCubePainter::_dots(2), Dots({{0.25, 0.25}, {0.75, 0.75}}));
  EXPECT_EQ(DiceCubePainter::_dots(3), Dots({{0.5, 0.5}, {0.25, 0.25}, {0.75, 0.75}}));
  EXPECT_EQ(
      DiceCubePainter::_dots(6),
      Dots({{0.25, 0.25}, {0.75, 0.75}, {0.75, 0.25}, {0.25, 0.75}, {0.25, 0.5}, {0.75, 0.5}}));
}

// At size 100 the front face is 80 wide, from x 10 to 90, around the centre (50, 47). Its half
// width of 40 shrinks to 26.67 at the back, two thirds of the front, which gives 50 - 26.67 =
// 23.33 for the far left corner.
TEST(DiceCubePainterTest, UprightCornersProjectWhereExpected) {
  const DiceCubePainter upright(1, Qt::red, 0);
  auto seen = [&](double x, double y, double z) {
    return DiceCubePainter::project(upright.rotate({x, y, z}), 100, 100);
  };
  EXPECT_NEAR(seen(-1, -1, 1).x(), 10, 1e-9);
  EXPECT_NEAR(seen(-1, -1, 1).y(), 7, 1e-9);
  EXPECT_NEAR(seen(1, 1, 1).x(), 90, 1e-9);
  EXPECT_NEAR(seen(1, 1, 1).y(), 87, 1e-9);
  EXPECT_NEAR(seen(-1, -1, -1).x(), 23.3333, 1e-3);
  EXPECT_NEAR(seen(-1, -1, -1).y(), 20.3333, 1e-3);
  EXPECT_NEAR(seen(1, 1, -1).x(), 76.6667, 1e-3);
}

// Each case changes one input against the same painter, so a failure names the input whose
// comparison broke.
TEST(DiceCubePainterTest, RepaintsOnlyWhenValueColourOrAngleDiffer) {
  const DiceCubePainter a(3, Qt::red, 0.5);
  EXPECT_FALSE(DiceCubePainter(3, Qt::red, 0.5).shouldRepaint(a));
  EXPECT_TRUE(DiceCubePainter(4, Qt::red, 0.5).shouldRepaint(a));
  EXPECT_TRUE(DiceCubePainter(3, Qt::blue, 0.5).shouldRepaint(a));
  EXPECT_TRUE(DiceCubePainter(3, Qt::red, 0.6).shouldRepaint(a));
}

// The image holds side * dpr real pixels, and its ratio is set before the painter opens, so the
// die is still painted in logical units. At side 100 and dpr 2 that is a 200 x 200 image with the
// same 100 x 100 layout.
QImage paintDie(int value, double angle, double side = 100, double dpr = 1) {
  QImage image(int(side * dpr), int(side * dpr), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  DiceCubePainter(value, argb(0xFFC92F46), angle).paint(p, QSizeF(side, side));
  return image;
}

// All three channels are needed. The body colour 0xFFC92F46 has red 201, which passes the red test
// on its own; green 47 and blue 70 are what tell it from a pip.
bool whiteish(const QColor& c) {
  return c.red() > 200 && c.green() > 200 && c.blue() > 200;
}

// The upright die shows its value: white pips where the layout puts them, body colour elsewhere.
TEST(DiceCubePainterTest, UprightDieShowsItsValue) {
  // Every position used by the layouts checked here, so a value is tested for the pips it lacks as
  // well as for those it has.
  const std::array<QPointF, 7> spots{QPointF(0.5, 0.5),   QPointF(0.25, 0.25), QPointF(0.75, 0.75),
                                     QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.25, 0.5),
                                     QPointF(0.75, 0.5)};
  for (double dpr : {1.0, 2.0}) {
    for (int value = 1; value <= 6; ++value) {
      const QImage image = paintDie(value, 0, 100, dpr);
      const auto dots = DiceCubePainter::_dots(value);
      for (QPointF spot : spots) {
        // Just right of each pip's centre, clear of the darker top-left of its gradient.
        const QPointF at(10 + 80 * spot.x() + 2, 7 + 80 * spot.y() + 2);
        // The sample is 2 units off the pip's centre: spot (0.25, 0.25) is read at (32, 29), or at
        // pixel (64, 58) when dpr is 2.
        const bool pip = std::find(dots.begin(), dots.end(), spot) != dots.end();
        EXPECT_EQ(whiteish(image.pixelColor((at * dpr).toPoint())), pip)
            << "value " << value << " spot " << spot.x() << "," << spot.y() << " dpr " << dpr;
      }
    }
  }
}

TEST(DiceCubePainterTest, AQuarterTurnAboutXShowsTheTopFace) {
  // Value 1 carries 3 on top: at angle pi/2 the front shows the three pips of a diagonal.
  const QImage image = paintDie(1, std::numbers::pi / 2);
  int white = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) white += whiteish(image.pixelColor(x, y));
  }
  // The same value seen upright has one pip, which gives a baseline for the count above.
  const QImage one = paintDie(1, 0);
  int whiteOne = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) whiteOne += whiteish(one.pixelColor(x, y));
  }
  // Three pips should give about three times the white of one. Asking for more than twice leaves
  // room for edge pixels and bright highlights on the body.
  EXPECT_GT(white, 2 * whiteOne);
}

// The scene has to be declared before the die, because members are initialised in order and the
// die's initialiser calls scene.add.
struct DiceTest : ::testing::Test {
  QuickScene scene;
  DiceWidget* die = scene.add<DiceWidget>(48, 48);
};

TEST_F(DiceTest, TumblesWithRandomFacesThenLandsOnItsValue) {
  die->setValue(5);
  die->setRolling(true);
  QVariantAnimation* roll = die->rollController();
  ASSERT_EQ(roll->state(), QAbstractAnimation::Running);
  // Halfway through the 500 ms tumble the eased progress is 1 - 0.5^3 = 0.875, so the cube has
  // turned seven eighths of a circle. The scale is 1 + 0.1 * sin(3.5 pi) = 0.9.
  roll->setCurrentTime(250);
  const double r = 1 - std::pow(0.5, 3);
  EXPECT_NEAR(die->rollProgress(), r, 1e-9);
  EXPECT_NEAR(die->cubeAngle(), 2 * std::numbers::pi * r, 1e-9);
  EXPECT_NEAR(die->cubeScale(), 1 + 0.1 * std::sin(4 * std::numbers::pi * r), 1e-9);
  std::set<int> faces;
  // Samples 72 moments from 1 to 498 ms, all before the landing at 500. Faces are random, so the
  // test asks for more than three different ones and not for a sequence.
  for (int t = 1; t < 500; t += 7) {
    roll->setCurrentTime(t);
    faces.insert(die->face());
  }
  EXPECT_GT(faces.size(), 3u);
  die->setValue(2);  // the value when the tumble completes is the one shown
  roll->setCurrentTime(500);
  EXPECT_EQ(roll->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(die->face(), 2);
  EXPECT_NEAR(die->cubeScale(), 1, 1e-9);
  // A whole turn looks the same as no turn, so the angle is compared modulo 2 pi.
  EXPECT_NEAR(std::fmod(die->cubeAngle(), 2 * std::numbers::pi), 0, 1e-9);
  die->setValue(6);  // landed: a new value waits until rolling ends
  EXPECT_EQ(die->face(), 2);
  die->setRolling(false);
  EXPECT_EQ(die->face(), 6);
}

TEST_F(DiceTest, RollingEndedEarlyShowsTheValueUpright) {
  die->setValue(3);
  die->setRolling(true);
  die->rollController()->setCurrentTime(200);
  // Ending the roll at 200 ms has to stop the controller as well as reset the pose. Angle and
  // scale are compared exactly, since they are reset and not computed from the progress.
  die->setRolling(false);
  EXPECT_EQ(die->face(), 3);
  EXPECT_EQ(die->cubeAngle(), 0);
  EXPECT_EQ(die->cubeScale(), 1);
  EXPECT_EQ(die->rollController()->state(), QAbstractAnimation::Stopped);
  die->setRolling(true);  // each rise starts a new tumble from 0
  EXPECT_EQ(die->rollController()->state(), QAbstractAnimation::Running);
  EXPECT_EQ(die->rollController()->currentTime(), 0);
}

// The value set before rolling is the face that stays frozen. The steady glow of 0.3 is the low
// end of the pulse: 0.55 at its midpoint lies halfway between 0.3 and 0.8.
TEST_F(DiceTest, ReducedMotionNeitherTumblesNorPulses) {
  die->setReduceMotion(true);
  die->setValue(4);
  die->setRolling(true);
  EXPECT_EQ(die->rollController()->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(die->glowController()->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(die->cubeAngle(), 0);
  die->setValue(1);
  EXPECT_EQ(die->face(), 4);  // stays while rolling
  die->setRolling(false);
  EXPECT_EQ(die->face(), 1);
  EXPECT_NEAR(die->glow(), 0.3, 1e-9);
}

TEST_F(DiceTest, GlowsAndTakesTapsOnlyWhileEnabled) {
  QSignalSpy taps(die, &DiceWidget::tapped);
  EXPECT_EQ(die->glowController()->state(), QAbstractAnimation::Running);
  die->glowController()->setCurrentTime(1500);
  EXPECT_NEAR(die->glow(), 0.8, 1e-9);
  die->glowController()->setCurrentTime(750);
  EXPECT_NEAR(die->glow(), 0.55, 1e-6);
  // (24, 24) is the middle of the 48 x 48 die. The same click is repeated after disabling, so an
  // unchanged count of 1 shows that the second tap was refused.
  QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, QPoint(24, 24));
  EXPECT_EQ(taps.size(), 1);
  die->setEnabled(false);
  EXPECT_EQ(die->glowController()->state(), QAbstractAnimation::Stopped);
  QTest::mouseClick(&scene.window(), Qt::LeftButton, {}, QPoint(24, 24));
  EXPECT_EQ(taps.size(), 1);
}

// The resting die as it was painted before its pulse became the opacity of cached pictures: the
// halo painted at half the glow's strength, the ring painted at the glow's alpha under the cube.
class PaintedHalo : public BoxShadowItem {
 public:
  using BoxShadowItem::BoxShadowItem;
  // Set by the test to half the glow before each grab. It is a plain field, so changing it needs
  // an explicit update() to be painted.
  double strength = 1;
  void paint(QPainter* painter) override {
    painter->setOpacity(strength);
    BoxShadowItem::paint(painter);
  }
};

// Draws the ring first and the cube over it in one item, so the cube hides the part of the ring it
// covers.
class PaintedRingAndCube : public DiceFace {
 public:
  using DiceFace::DiceFace;
  double ring = 0, margin = 0;
  void paint(QPainter* painter) override {
    // The item is larger than the die by the margin on each side. For a die of 48 the item is 72
    // and the margin 12, which brings the ring back to 48.
    const double side = std::min(width(), height()) - 2 * margin;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(margin, margin);
    QColor gold = argb(0xFFFFB800);
    gold.setAlphaF(float(ring));
    painter->setPen(QPen(gold, 3));
    painter->setBrush(Qt::NoBrush);
    // The pen is 3 wide and centred on the ellipse, so an inset of 1.5 puts the stroke's outer
    // edge exactly on the die's square.
    painter->drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
    // Undoes the translation, pen and brush before DiceFace paints with its own margin.
    painter->restore();
    DiceFace::paint(painter);
  }
};

TEST_F(DiceTest, PulseLooksAsWhenTheRingAndHaloWerePaintedAtEachStrength) {
  QuickScene reference;
  auto* spot = reference.add<QQuickItem>(72, 72);
  // Created before the face, so as an earlier sibling it is drawn behind it.
  auto* halo = new PaintedHalo(spot);
  auto* face = new PaintedRingAndCube(spot);
  // Both windows need the same background and position, or the translucent ring and halo would
  // blend to different pixels.
  for (QuickScene* s : {&scene, &reference}) s->window().setColor(QColor(0x2A, 0x1E, 0x0C));
  for (QQuickItem* at : {static_cast<QQuickItem*>(die), spot}) at->setPosition(QPointF(40, 40));
  for (const double side : {48.0, 67.0}) {
    die->setSize(QSizeF(side, side));
    die->setDieSize(side);
    die->setValue(4);
    spot->setSize(QSizeF(side, side));
    const double margin = 0.25 * side;
    halo->setBox(QRectF(0, 0, side, side), {argb(0xFFFFB800), QPointF(0, 0), 20, 4, side / 2});
    face->setPosition(QPointF(-margin, -margin));
    face->setSize(QSizeF(side + 2 * margin, side + 2 * margin));
    face->setMargin(margin);
    face->margin = margin;
    // Angle 0 and scale 1 are the resting pose. The test sets no colour on the die, so this one
    // has to match what the die draws by default.
    face->setCube(DiceCubePainter(4, argb(0xFF149447), 0), 1);
    die->glowController()->pause();  // the frames below are set, not played
    for (const int ms : {0, 400, 750, 1500, 2600}) {
      die->glowController()->setCurrentTime(ms);
      halo->strength = 0.5 * die->glow();
      face->ring = die->glow();
      halo->update();
      face->update();
      const QImage drawn = scene.grab();
      const QImage expected = reference.grab();
      ASSERT_EQ(drawn.size(), expected.size());
      const testing::ImageDifference d =
          testing::compareImages(drawn, expected, testing::Channels::colour);
      // Opacity applied to a drawn picture rounds differently from a drawn colour's alpha, by up
      // to three steps on an edge pixel at twice the pixel ratio.
      EXPECT_LE(d.largest, 3) << "side " << side << " at " << ms << " ms, pixel " << d.at.x() << ","
                              << d.at.y();
    }
  }
}

// The pulse's strengths are kept in the raster's opacity steps; the die must still draw exactly
// what the halo and the ring at the glow's own strengths draw, at any moment of the pulse.
TEST_F(DiceTest, PulseDrawsTheSamePixelsAsItsExactStrengths) {
  auto* halo = die->findChild<BoxShadowItem*>();
  auto* ring = die->findChild<DiceRing*>();
  ASSERT_TRUE(halo && ring);
  scene.window().setColor(QColor(0x58, 0x3D, 0x18));
  die->setPosition(QPointF(60, 60));
  die->setValue(2);
  die->glowController()->pause();  // the frames below are set, not played
  for (const int ms : {0, 130, 400, 751, 1203, 1499, 1500, 1877, 2600, 2999}) {
    die->glowController()->setCurrentTime(ms);
    const QImage stepped = scene.grab();
    // The first grab must come before these calls, because they overwrite the opacities the die
    // chose for this moment.
    halo->setOpacity(0.5 * die->glow());
    ring->setOpacity(die->glow());
    EXPECT_EQ(stepped, scene.grab()) << "at " << ms << " ms";
  }
}

// Near the top of the pulse the glow moves by less than the raster can show: those frames set
// neither opacity, so the window has nothing to draw again; a visible change still shows.
TEST_F(DiceTest, PulseFramesThatDrawNothingNewChangeNothing) {
  auto* halo = die->findChild<BoxShadowItem*>();
  auto* ring = die->findChild<DiceRing*>();
  ASSERT_TRUE(halo && ring);
  die->glowController()->pause();
  // The peak is reached before the spies are attached, so the step to it is not counted.
  die->glowController()->setCurrentTime(1500);
  QSignalSpy haloChanges(halo, &QQuickItem::opacityChanged);
  QSignalSpy ringChanges(ring, &QQuickItem::opacityChanged);
  for (const int ms : {1490, 1495, 1505, 1510}) {
    die->glowController()->setCurrentTime(ms);
    // Shows that the glow really moved, so the zero counts below mean the change was held back and
    // not that the pulse stood still.
    EXPECT_NE(die->glow(), 0.8) << ms;
  }
  EXPECT_EQ(haloChanges.size(), 0);
  EXPECT_EQ(ringChanges.size(), 0);
  die->glowController()->setCurrentTime(750);
  EXPECT_EQ(haloChanges.size(), 1);
  EXPECT_EQ(ringChanges.size(), 1);
  // A kept strength may differ from the exact one by rounding to an opacity step, hence a
  // tolerance of 1/256.
  EXPECT_NEAR(ring->opacity(), die->glow(), 1.0 / 256);
  EXPECT_NEAR(halo->opacity(), 0.5 * die->glow(), 1.0 / 256);
}

TEST_F(DiceTest, AccessibilityLabelFollowsTheFaceDrawn) {
  die->setValue(6);
  // Relies on the labelled item being the last one listed; a child item added after it would break
  // this lookup.
  auto* face = die->findChildren<QQuickItem*>().last();
  EXPECT_EQ(accessibleName(face), "Rolled 6");
}

// Hiding pauses both animations and does not stop them, so a roll that was under way continues
// when the die is shown again.
TEST_F(DiceTest, HiddenDieDoesNotTick) {
  die->setRolling(true);
  die->setVisible(false);
  EXPECT_EQ(die->rollController()->state(), QAbstractAnimation::Paused);
  EXPECT_EQ(die->glowController()->state(), QAbstractAnimation::Paused);
  die->setVisible(true);
  EXPECT_EQ(die->rollController()->state(), QAbstractAnimation::Running);
}

}  // namespace
}  // namespace ludo

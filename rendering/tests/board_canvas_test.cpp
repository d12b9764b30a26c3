#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <memory>

#include "image_compare.h"
#include "rendering/board_canvas.h"
#include "rendering/board_hop_layer.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/device_image.h"
#include "rendering/canvas/release_memory.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/ludo_board_painter.h"
#include "rendering/original_board_geometry.h"

namespace ludo {
namespace {

// Tokens in the yards, on the track and in a stack, two of them playable.
LudoBoardPainter::Inputs boardInputs(int turn = 0) {
  const int progress[4][4] = {{-1, 8, 8, 20}, {-1, 3, 3, 52}, {5, 30, -1, -1}, {14, -1, -1, 40}};
  auto data = std::make_shared<BoardPieces>();
  for (int seat = 0; seat < 4; ++seat) {
    BoardPieces::Seat entry{boardKeys[seat], {}};
    for (int i = 0; i < 4; ++i) {
      const int v = progress[seat][i];
      entry.pieces[i] = {OriginalBoardGeometry::position(seat, v), v<0, v> 55};
    }
    data->players.push_back(entry);
  }
  LudoBoardPainter::Inputs in;
  in.data = data;
  in.turnKey = boardKeys[turn];
  in.selectable = std::make_shared<std::vector<int>>(std::vector<int>{0, 1});
  in.classic = true;
  return in;
}

std::shared_ptr<const LudoBoardPainter> boardPainter(int turn = 0) {
  return std::make_shared<LudoBoardPainter>(boardInputs(turn));
}

void clearCaches() {
  LudoBoardPainter::clearCache();
  canvas::SpriteCache::clear();
  canvas::BlurMask::clearCache();
}

// Lets the pool's drawing end and its result reach the canvas.
void settle() {
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
}

QImage frame(BoardCanvas& canvas, double dpr, const char* review = nullptr) {
  const int pixels = int(std::ceil(canvas.width() * dpr));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  canvas.paint(&p);
  p.end();
  // Set LUDO_REVIEW_DIR to keep the pictures for a look.
  const QString dir = qEnvironmentVariable("LUDO_REVIEW_DIR");
  if (review && !dir.isEmpty()) {
    QDir().mkpath(dir);
    image.save(QStringLiteral("%1/%2-%3x.png").arg(dir, review).arg(dpr));
  }
  return image;
}

// The board at a size drawn with every cache empty.
QImage uncached(double side, double dpr) {
  clearCaches();
  BoardCanvas canvas;
  canvas.setPainter(boardPainter());
  canvas.setSquare(QPointF(0, 0), side);
  const QImage image = frame(canvas, dpr);
  EXPECT_FALSE(canvas.showedStandIn());
  settle();
  clearCaches();
  return image;
}

// Mean distance per channel between two pictures of one size, in colours as the eye sees them
// (not premultiplied).
double meanDistance(const QImage& a, const QImage& b) {
  return testing::compareImages(a.convertToFormat(QImage::Format_ARGB32),
                                b.convertToFormat(QImage::Format_ARGB32))
      .mean;
}

// The board drawn from caches a pool thread filled, against the board drawn afresh. A stack's
// count is set in glyphs whose soft shadow the blur cache shares between places a fraction of a
// pixel apart, and glyph outlines made on another thread may differ by that much: there, and
// only there, a pixel may be one level off.
void expectSamePicture(const QImage& drawn, const QImage& afresh) {
  ASSERT_EQ(drawn.size(), afresh.size());
  const testing::ImageDifference d = testing::compareImages(drawn, afresh);
  EXPECT_LE(d.largest, 1);
  EXPECT_LT(d.differing, 64) << "more than a count's shadow differs";
}

TEST(BoardCanvasResizeTest, ShowsTheScaledBoardAtOnceAndTheExactOneOnceDrawn) {
  for (double dpr : {1.0, 2.0}) {
    const QImage exact = uncached(520, dpr);
    BoardCanvas canvas;
    canvas.setPainter(boardPainter());
    canvas.setSquare(QPointF(0, 0), 400);
    frame(canvas, dpr);
    EXPECT_FALSE(canvas.showedStandIn()) << "the first frame has nothing to stand in";
    settle();

    canvas.setSquare(QPointF(0, 0), 520);
    const QImage standIn = frame(canvas, dpr, "resize-stand-in");
    EXPECT_TRUE(canvas.showedStandIn()) << dpr;
    ASSERT_EQ(standIn.size(), exact.size());
    // Scaled, the earlier board lies where the exact one will: it differs only in its blur.
    EXPECT_LT(meanDistance(standIn, exact), 6) << dpr;
    EXPECT_NE(standIn, exact);

    settle();
    const QImage settled = frame(canvas, dpr, "resize-settled");
    EXPECT_FALSE(canvas.showedStandIn()) << dpr;
    expectSamePicture(settled, exact);
    settle();
  }
}

TEST(BoardCanvasResizeTest, ABoardDrawnForASizeNoLongerCurrentIsNotTakenForIt) {
  const QImage exact = uncached(600, 1);
  BoardCanvas canvas;
  canvas.setPainter(boardPainter());
  canvas.setSquare(QPointF(0, 0), 400);
  frame(canvas, 1);
  settle();

  canvas.setSquare(QPointF(0, 0), 520);
  frame(canvas, 1);  // starts drawing the board at 520
  canvas.setSquare(QPointF(0, 0), 600);
  settle();  // the board at 520 arrives late
  frame(canvas, 1);
  EXPECT_TRUE(canvas.showedStandIn()) << "600 is not drawn yet";

  settle();
  expectSamePicture(frame(canvas, 1), exact);
  EXPECT_FALSE(canvas.showedStandIn());
  settle();
}

TEST(BoardCanvasResizeTest, ANewBoardAtANewSizeIsDrawnExactlyNotStoodInFor) {
  BoardCanvas canvas;
  canvas.setPainter(boardPainter(0));
  canvas.setSquare(QPointF(0, 0), 400);
  frame(canvas, 1);
  settle();
  canvas.setPainter(boardPainter(1));
  canvas.setSquare(QPointF(0, 0), 450);
  frame(canvas, 1);
  EXPECT_FALSE(canvas.showedStandIn());
  settle();
}

TEST(BoardCanvasResizeTest, ACanvasGoneWhileItsBoardIsDrawnIsLeftAlone) {
  auto* canvas = new BoardCanvas;
  canvas->setPainter(boardPainter());
  canvas->setSquare(QPointF(0, 0), 400);
  frame(*canvas, 2);
  settle();
  clearCaches();
  canvas->setSquare(QPointF(0, 0), 700);
  frame(*canvas, 2);  // the board at 700 is being drawn
  EXPECT_TRUE(canvas->showedStandIn());
  delete canvas;
  settle();  // its result arrives for nobody
}

TEST(BoardCanvasResizeTest, AtRestAfterAResizeTheBoardsOfTheSizesPassedAreLetGo) {
  clearCaches();
  BoardCanvas canvas;
  canvas.setPainter(boardPainter());
  canvas.setSquare(QPointF(0, 0), 400);
  frame(canvas, 2);
  settle();
  canvas.setSquare(QPointF(0, 0), 440);
  frame(canvas, 2);  // the board at 440 is drawn on the pool meanwhile
  settle();
  const QImage exact = frame(canvas, 2);
  EXPECT_FALSE(canvas.showedStandIn());
  EXPECT_EQ(LudoBoardPainter::cachedBoards(), 2);
  EXPECT_TRUE(QTest::qWaitFor([] { return LudoBoardPainter::cachedBoards() == 1; }, 5000));
  settle();
  // The board kept is the one shown: the next frame is the same picture from it, drawn no more.
  EXPECT_EQ(frame(canvas, 2), exact);
  EXPECT_EQ(LudoBoardPainter::cachedBoards(), 1);
}

// A move replaces the board kept to stand in for the next resize: once the board is still, the
// memory the old one held is handed back.
TEST(BoardCanvasResizeTest, ABoardLetGoAfterAMoveIsHandedBackOnceStill) {
  clearCaches();
  BoardCanvas canvas;
  canvas.setPainter(boardPainter(0));
  canvas.setSquare(QPointF(0, 0), 400);
  frame(canvas, 1);
  settle();  // the first board kept: none let go
  ASSERT_TRUE(QTest::qWaitFor([] { return !canvas::releaseAtRestPending(); }, 5000));
  const int before = canvas::releasesAtRest();
  canvas.setPainter(boardPainter(1));  // the next turn
  frame(canvas, 1);
  settle();  // the board of the new turn is kept instead
  EXPECT_TRUE(canvas::releaseAtRestPending());
  EXPECT_TRUE(QTest::qWaitFor([&] { return canvas::releasesAtRest() > before; }, 5000));
}

// A token sliding along the left edge (over the board's border), between two cells and on a
// cell inside the board, on a board turned or not, at pixel ratios whole and not: the board
// painted without it and the layer over it give the picture of the board painted with it.
TEST(BoardHopLayerTest, TheBoardAndTheLayerOverItGiveTheBoardPaintedWithTheToken) {
  const auto& path = OriginalBoardGeometry::pathCoordinates();
  const auto edge = std::find_if(path.begin(), path.end(), [](const auto& c) { return c.x == 0; });
  ASSERT_NE(edge, path.end());
  const auto centreOf = [](const auto& c) { return QPointF(c.x + 0.5, c.y + 0.5); };
  struct Case {
    double dpr;
    int quarterTurns;
    QPointF offset;
  };
  const Case cases[] = {
      {1, 0, centreOf(*edge)},    {2, 0, centreOf(*edge) + QPointF(0, 0.37)},
      {2, 1, centreOf(*edge)},    {1.5, 3, (centreOf(path[20]) + centreOf(path[21])) / 2},
      {2, 2, centreOf(path[30])},
  };
  const double side = 450;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dpr " << c.dpr << ", turns " << c.quarterTurns << ", at "
                                      << c.offset.x() << "," << c.offset.y());
    LudoBoardPainter::Inputs still = boardInputs();
    still.quarterTurns = c.quarterTurns;
    still.hopSeat = 2;
    still.hopToken = 0;
    LudoBoardPainter::Inputs sliding = still;
    sliding.hopOffset = c.offset;
    auto hop = std::make_shared<const LudoBoardPainter>(sliding);

    BoardCanvas straight;
    straight.setPainter(hop);
    straight.setSquare(QPointF(0, 0), side);
    const QImage expected = frame(straight, c.dpr, "hop-straight");

    BoardCanvas below;
    below.setPainter(std::make_shared<const LudoBoardPainter>(still));
    below.setSquare(QPointF(0, 0), side);
    QImage layered = frame(below, c.dpr);
    EXPECT_NE(layered, expected) << "the board below leaves the token out";
    BoardHopLayer layer;
    const double m = BoardCanvas::margin(side);
    layer.show(hop, side, QTransform::fromTranslate(m, m) * QTransform::fromScale(c.dpr, c.dpr),
               c.dpr);
    ASSERT_TRUE(layer.isVisible());
    ASSERT_FALSE(layer.picture().isNull());
    EXPECT_EQ(layer.position(), QPointF(layer.deviceOrigin()) / c.dpr);
    {
      QPainter p(&layered);
      canvas::drawDeviceImage(p, layer.deviceOrigin(), layer.picture());
    }
    expectSamePicture(layered, expected);
    settle();
  }
}

TEST(BoardHopLayerTest, HidesWhenNothingHops) {
  BoardHopLayer layer;
  LudoBoardPainter::Inputs in = boardInputs();
  in.hopSeat = 0;
  in.hopToken = 1;
  in.hopOffset = QPointF(7.5, 1.5);
  layer.show(std::make_shared<const LudoBoardPainter>(in), 450, QTransform(), 1);
  EXPECT_TRUE(layer.isVisible());
  in.hopOffset.reset();
  layer.show(std::make_shared<const LudoBoardPainter>(in), 450, QTransform(), 1);
  EXPECT_FALSE(layer.isVisible());
  EXPECT_TRUE(layer.picture().isNull());
  layer.show(nullptr, 450, QTransform(), 1);
  EXPECT_FALSE(layer.isVisible());
}

}  // namespace
}  // namespace ludo

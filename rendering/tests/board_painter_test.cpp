#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "image_compare.h"
#include "rendering/argb.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/ludo_board_painter.h"
#include "rendering/original_board_geometry.h"

namespace ludo {
namespace {

using Seats = std::vector<std::pair<int, std::array<int, 4>>>;

std::shared_ptr<const BoardPieces> pieces(const Seats& seats) {
  auto data = std::make_shared<BoardPieces>();
  for (const auto& [seat, progress] : seats) {
    BoardPieces::Seat entry{boardKeys[seat], {}};
    for (int i = 0; i < 4; ++i) {
      entry.pieces[i] = {OriginalBoardGeometry::position(seat, progress[i]),
                         progress[i]<0, progress[i]> 55};
    }
    data->players.push_back(entry);
  }
  return data;
}

LudoBoardPainter::Inputs startInputs() {
  LudoBoardPainter::Inputs in;
  in.data = pieces(
      {{0, {-1, -1, -1, -1}}, {1, {-1, -1, -1, -1}}, {2, {-1, -1, -1, -1}}, {3, {-1, -1, -1, -1}}});
  in.turnKey = boardKeys[0];
  in.selectable = std::make_shared<std::vector<int>>();
  return in;
}

QImage render(const LudoBoardPainter::Inputs& inputs, double side = 450, double dpr = 1,
              const char* review = nullptr) {
  QImage image(int(side * dpr), int(side * dpr), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  LudoBoardPainter(inputs).paint(p, QSizeF(side, side));
  p.end();
  // Set LUDO_REVIEW_DIR to keep the pictures for a look.
  const QString dir = qEnvironmentVariable("LUDO_REVIEW_DIR");
  if (review && !dir.isEmpty()) {
    QDir().mkpath(dir);
    image.save(dir + "/" + review + ".png");
  }
  return image;
}

QColor at(const QImage& image, QPointF logical) {
  const double dpr = image.devicePixelRatio();
  return image.pixelColor(int(logical.x() * dpr), int(logical.y() * dpr));
}

// Distance between two colours, channel by channel.
int distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

// Which seat's colour a pixel is closest to.
int nearestSeat(const QColor& c) {
  int best = 0;
  for (int s = 1; s < 4; ++s) {
    if (distance(c, argb(seatColors[s])) < distance(c, argb(seatColors[best]))) {
      best = s;
    }
  }
  return best;
}

TEST(LudoBoardPainterTest, EachQuarterTurnPutsTheGreenYardInItsCorner) {
  // Probe the middle of each yard, between its four holes.
  const std::array<QPointF, 4> corners{QPointF(87, 87), QPointF(363, 87), QPointF(363, 363),
                                       QPointF(87, 363)};
  for (double dpr : {1.0, 2.0}) {
    for (int q = 0; q < 4; ++q) {
      LudoBoardPainter::Inputs in = startInputs();
      in.data = pieces({});
      in.quarterTurns = q;
      const std::string name = "board-turn" + std::to_string(q) + "@" + std::to_string(int(dpr));
      const QImage image = render(in, 450, dpr, name.c_str());
      for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(nearestSeat(at(image, corners[corner])), (corner - q) & 3)
            << "turn " << q << " corner " << corner << " dpr " << dpr;
      }
    }
  }
}

TEST(LudoBoardPainterTest, SafeCellStarsOnlyUnderTheClassicRules) {
  LudoBoardPainter::Inputs in = startInputs();
  const double cell = 30;
  const auto c8 = OriginalBoardGeometry::pathCoordinates()[8];
  const QPointF star = OriginalBoardGeometry::visualPoint(QPointF(c8.x + 0.5, c8.y + 0.5)) * cell;
  const QImage plain = render(in, 450, 1, "board-varnesian");
  in.classic = true;
  const QImage classic = render(in, 450, 1, "board-classic");
  const QColor amber = argb(0xFFFFC107);
  EXPECT_LT(distance(at(classic, star), amber), distance(at(plain, star), amber) - 60);
  EXPECT_GT(at(plain, star).blue(), 200);  // the pale track glass shows through
}

TEST(LudoBoardPainterTest, RingAndDotsMarkOnlyPlayableTokensOfTheSeatToMove) {
  LudoBoardPainter::Inputs in = startInputs();
  in.data = pieces({{0, {10, -1, -1, -1}}, {2, {10, -1, -1, -1}}});
  in.selectable = std::make_shared<std::vector<int>>(std::vector<int>{0});
  const double cell = 30;
  const auto c = OriginalBoardGeometry::pathCoordinates()[10];
  const QPointF green = OriginalBoardGeometry::visualPoint(QPointF(c.x + 0.5, c.y + 0.5)) * cell;
  const QImage marked = render(in, 450, 1, "board-playable");
  // Halfway across the ring, between two dots (dots sit at multiples of 30 degrees).
  const double ring = 0.55 * cell;
  const QPointF onRing = green + QPointF(ring * std::cos(M_PI / 12), ring * std::sin(M_PI / 12));
  EXPECT_LT(distance(at(marked, onRing), argb(0xFFFFEF8A)), 40);
  in.turnKey = boardKeys[2];  // the same token index of another seat is not playable
  const QImage unmarked = render(in, 450, 1);
  EXPECT_GT(distance(at(unmarked, onRing), argb(0xFFFFEF8A)), 100);
}

TEST(LudoBoardPainterTest, FinishedAndHoppingTokensAreNotDrawnInPlace) {
  LudoBoardPainter::Inputs in = startInputs();
  in.data = pieces({{0, {56, 5, -1, -1}}});
  const double cell = 30;
  const auto lane = OriginalBoardGeometry::homeStretchCoordinates("RED")[4];
  const QPointF laneCell =
      OriginalBoardGeometry::visualPoint(QPointF(lane.x + 0.5, lane.y + 0.5)) * cell;
  const auto c5 = OriginalBoardGeometry::pathCoordinates()[5];
  QPointF track5 = OriginalBoardGeometry::visualPoint(QPointF(c5.x + 0.5, c5.y + 0.5)) * cell;
  const QImage before = render(in, 450, 1);
  track5 += QPointF(0.3 * 0.46 * cell, 0.3 * 0.46 * cell);  // clear of the gloss spot
  in.hopSeat = 0;
  in.hopToken = 1;
  in.hopOffset = QPointF(lane.x + 0.5, lane.y + 0.5);  // drawn over the lane, away from cell 5
  const QImage hopping = render(in, 450, 1, "board-hop");
  const QColor green = argb(seatColors[0]);
  EXPECT_LT(distance(at(before, track5), green), 80);
  EXPECT_GT(distance(at(hopping, track5), green), 200);
  const QColor laneBefore = at(before, laneCell + QPointF(0.3 * cell, 0));
  const QColor laneHop = at(hopping, laneCell + QPointF(0.3 * cell, 0));
  EXPECT_GT(distance(laneBefore, laneHop), 40);  // the token sits on the lane only while hopping
}

// Pixels, sampled on a grid of every third, whose colours differ by more than a level or two
// of antialiasing.
int differingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); y += 3) {
    for (int x = 0; x < a.width(); x += 3) {
      differing += distance(a.pixelColor(x, y), b.pixelColor(x, y)) > 12;
    }
  }
  return differing;
}

TEST(LudoBoardPainterTest, CachedLayersAndTokensGiveTheSamePicture) {
  // For a new orientation the cache turns the pixels of a board it holds at that size, token
  // sprites of another turn are turned as pixels, and the classic ruleset's stars are sprites
  // over the same board: every orientation and ruleset, taken in turn through one cache, must
  // look as the board drawn afresh.
  LudoBoardPainter::Inputs playable = startInputs();
  // Playable tokens with their halos in the yard, alone and stacked on the track, on an edge cell.
  playable.data = pieces({{0, {-1, 3, 3, 8}}, {1, {-1, 0, 0, 0}}, {3, {12, -1, -1, 40}}});
  playable.selectable = std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 2, 3});
  struct Board {
    const char* name;
    LudoBoardPainter::Inputs inputs;
    // Whether a repeat frame must equal the first to the bit. A stack's count has a blurred
    // shadow whose mask is kept per quarter pixel of its place, so it may move a level.
    bool exactRepeat;
  };
  for (const Board& board :
       {Board{"start", startInputs(), true}, Board{"playable", playable, false}}) {
    for (double dpr : {1.0, 2.0}) {
      LudoBoardPainter::clearCache();
      canvas::SpriteCache::clear();
      for (bool classic : {false, true}) {
        for (int turns = 0; turns < 4; ++turns) {
          LudoBoardPainter::Inputs in = board.inputs;
          in.classic = classic;
          in.quarterTurns = turns;
          const std::string where = std::string(board.name) + " at ratio " +
                                    std::to_string(int(dpr)) + (classic ? ", classic" : "") +
                                    ", turns " + std::to_string(turns);
          const QImage first = render(in, 420, dpr);
          const QImage second = render(in, 420, dpr);
          if (board.exactRepeat) {
            EXPECT_EQ(first, second) << where;
          } else {
            EXPECT_EQ(differingPixels(first, second), 0) << where;
          }
          // The same board drawn afresh: the board's cache does not serve a painter off whole
          // pixels, and the sprites are drawn straight.
          QImage direct(int(420 * dpr), int(420 * dpr), QImage::Format_ARGB32_Premultiplied);
          direct.setDevicePixelRatio(dpr);
          direct.fill(Qt::transparent);
          canvas::SpriteCache::setEnabled(false);
          QPainter p(&direct);
          p.translate(1e-3, 0);
          LudoBoardPainter(in).paint(p, QSizeF(420, 420));
          p.end();
          canvas::SpriteCache::setEnabled(true);
          // Edges may round differently by a level or two; a layer or token missing or misplaced
          // shows over a great many pixels.
          EXPECT_LT(differingPixels(first, direct), first.width() * first.height() / 9 / 2000)
              << where;
        }
      }
    }
  }
}

TEST(LudoBoardPainterTest, ANewSizeDrawnThroughTheCacheMatchesTheBoardDrawnAfreshToALevel) {
  // A new size is drawn once into the cache's image on a pool thread, the yards clipped to the
  // rounded square only at the small sizes where they reach into its corners. The board shown
  // from that image is the one drawn afresh, its rounded corners to the pixel.
  LudoBoardPainter::Inputs in = startInputs();
  in.data = pieces({});
  struct Size {
    double side;
    double dpr;
  };
  for (const Size& size : {Size{800, 1}, Size{800, 2}, Size{613, 1}, Size{420, 2}, Size{250, 1},
                           Size{150, 2}, Size{96, 1}}) {
    for (int turns : {0, 3}) {
      in.quarterTurns = turns;
      LudoBoardPainter::clearCache();
      const QImage cached = render(in, size.side, size.dpr);
      QImage direct(cached.size(), QImage::Format_ARGB32_Premultiplied);
      direct.setDevicePixelRatio(size.dpr);
      direct.fill(Qt::transparent);
      QPainter p(&direct);
      // Off whole pixels, which the cache does not serve; an edge may round another level.
      p.translate(1e-4, 0);
      LudoBoardPainter(in).paint(p, QSizeF(size.side, size.side));
      p.end();
      EXPECT_LE(testing::compareImages(cached, direct).largest, 3)
          << size.side << " at ratio " << size.dpr << ", turns " << turns;
    }
  }
}

TEST(LudoBoardPainterTest, AWindowResizedThroughManySizesKeepsTheBoardsOfTheLastFewOnly) {
  // Each board kept costs megabytes at pixel ratio 2: the sizes a resize has passed are let go.
  LudoBoardPainter::clearCache();
  LudoBoardPainter::Inputs in = startInputs();
  for (int side = 300; side < 340; side += 4) {
    render(in, side, 2);
    EXPECT_LE(LudoBoardPainter::cachedBoards(), 2) << side;
  }
  EXPECT_EQ(LudoBoardPainter::cachedBoards(), 2);
  // A turn of the board at the last size is that size's board turned, not one more.
  in.quarterTurns = 1;
  render(in, 336, 2);
  EXPECT_EQ(LudoBoardPainter::cachedBoards(), 2);
}

TEST(LudoBoardPainterTest, ShouldRepaintOnlyWhenAnInputDiffers) {
  QVariantAnimation selection;
  LudoBoardPainter::Inputs base = startInputs();
  base.selection = &selection;
  const LudoBoardPainter old(base);
  EXPECT_FALSE(LudoBoardPainter(base).shouldRepaint(old));
  std::vector<std::function<void(LudoBoardPainter::Inputs&)>> changes{
      [](auto& in) { in.quarterTurns = 1; },
      [](auto& in) { in.hopOffset = QPointF(1, 1); },
      [](auto& in) { in.hopSeat = 0; },
      [](auto& in) { in.hopToken = 0; },
      [](auto& in) { in.data = std::make_shared<BoardPieces>(*in.data); },
      [](auto& in) { in.aurora = true; },
      [](auto& in) { in.classic = true; },
      [](auto& in) { in.turnKey = boardKeys[1]; },
      [](auto& in) { in.selectable = std::make_shared<std::vector<int>>(); },
      [](auto& in) { in.selection = nullptr; },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    LudoBoardPainter::Inputs changed = base;
    changes[i](changed);
    EXPECT_TRUE(LudoBoardPainter(changed).shouldRepaint(old)) << i;
  }
}

}  // namespace
}  // namespace ludo

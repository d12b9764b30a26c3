/*
 * Pins down the numbers that place tokens on a board of 15 by 15 cells. A seat's own progress
 * becomes a position in a frame the seats share, that position becomes a cell, and coordinates are
 * then warped to the drawn grid or turned for the viewer. The later tests, on a player's share of
 * the way and on the point of a hopping token, take progress rather than shared positions.
 */
#include <gtest/gtest.h>

#include <QString>

#include <stdexcept>

#include "ludo_core/token_hop.h"
#include "rendering/board_orientation.h"
#include "rendering/original_board_geometry.h"
#include "rendering/player_progress.h"
#include "rendering/token_hop_point.h"

namespace ludo {
namespace {

QString key(int seat) {
  return QLatin1String(boardKeys[seat]);
}

TEST(OriginalBoardGeometryTest, PositionMapsProgressToTheSharedFrame) {
  struct Case {
    int seat, progress, expected;
  };
  // Seats start 13 cells apart on a track of 52: seat 2 at progress 50 gives 26 + 50 = 76, which
  // wraps to 24. From progress 51 on, the seat drops out and the result is progress + 1.
  for (const Case& c :
       {Case{0, -1, -1}, Case{1, -1, -1}, Case{2, -1, -1}, Case{3, -1, -1}, Case{0, 0, 0},
        Case{1, 0, 13}, Case{3, 12, 51}, Case{3, 13, 0}, Case{2, 50, 24}, Case{1, 51, 52},
        Case{2, 55, 56}, Case{3, 56, 57}, Case{0, 57, 58}}) {
    EXPECT_EQ(OriginalBoardGeometry::position(c.seat, c.progress), c.expected)
        << "seat " << c.seat << " progress " << c.progress;
  }
}

TEST(OriginalBoardGeometryTest, PieceCoordinatesOfYardTrackAndLane) {
  struct Case {
    const char* key;
    int position, token;
    double x, y;
  };
  // In a yard, bit 0 of the token adds 2 to x and bit 1 adds 2 to y: RED counts from (1.5, 1.5),
  // so its token 3 stands at (3.5, 3.5). Lane cells count from position 52.
  for (const Case& c :
       {Case{"RED", -1, 3, 3.5, 3.5}, Case{"GREEN", -1, 0, 10.5, 1.5},
        Case{"YELLOW", -1, 1, 12.5, 10.5}, Case{"BLUE", -1, 2, 1.5, 12.5},
        Case{"BLUE", -7, 2, 1.5, 12.5}, Case{"RED", 0, 2, 1, 6}, Case{"RED", 51, 0, 0, 6},
        Case{"RED", 57, 1, 6, 7}, Case{"BLUE", 52, 3, 7, 13}, Case{"YELLOW", 56, 0, 9, 7}}) {
    const QPointF p = OriginalBoardGeometry::getPieceCoordinates(c.key, c.position, c.token);
    EXPECT_DOUBLE_EQ(p.x(), c.x) << c.key << " " << c.position;
    EXPECT_DOUBLE_EQ(p.y(), c.y) << c.key << " " << c.position;
  }
}

TEST(OriginalBoardGeometryTest, RetiredPositionAndUnknownKeyAreRangeErrors) {
  // 58 is what position() gives for progress 57, one past the last lane cell.
  EXPECT_THROW(OriginalBoardGeometry::getPieceCoordinates("RED", 58, 0), std::out_of_range);
  EXPECT_THROW(OriginalBoardGeometry::getPieceCoordinates("PURPLE", 53, 0), std::out_of_range);
}

TEST(OriginalBoardGeometryTest, WarpValues) {
  struct Case {
    double t, expected;
  };
  // The outer six cells on each side shrink by 5.8 / 6 and the middle three stretch by 3.4 / 3: 7
  // becomes 5.8 + 1.1333, while 0, 7.5 and 15 stay put.
  for (const Case& c : {Case{0, 0}, Case{3, 2.9}, Case{6, 5.8}, Case{7, 6.933333333333334},
                        Case{7.5, 7.5}, Case{9, 9.2}, Case{12, 12.1}, Case{15, 15}}) {
    EXPECT_NEAR(visualCoordinate(c.t), c.expected, 1e-12) << c.t;
  }
  const QRectF topLeft = OriginalBoardGeometry::visualRect(0, 0, 6, 6, 10);
  EXPECT_EQ(topLeft, QRectF(0, 0, 58, 58));
  const QRectF bottomRight = OriginalBoardGeometry::visualRect(9, 9, 6, 6, 10);
  EXPECT_NEAR(bottomRight.left(), 92, 1e-9);
  EXPECT_NEAR(bottomRight.bottom(), 150, 1e-9);
}

// Turning the board a quarter turn clockwise maps (x, y) to (14 - y, x) for whole cells.
TEST(OriginalBoardGeometryTest, EachQuarterOfTheBoardIsThePreviousTurned) {
  const auto& path = OriginalBoardGeometry::pathCoordinates();
  // Ends at 39 so that i + 13 stays within the 52 cells. The last quarter needs no check against
  // the first, since four turns cancel out.
  for (int i = 0; i < 39; ++i) {
    EXPECT_EQ(path[i + 13].x, 14 - path[i].y) << i;
    EXPECT_EQ(path[i + 13].y, path[i].x) << i;
  }
  for (int seat = 0; seat < 3; ++seat) {
    const auto& lane = OriginalBoardGeometry::homeStretchCoordinates(key(seat));
    const auto& next = OriginalBoardGeometry::homeStretchCoordinates(key(seat + 1));
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(next[k].x, 14 - lane[k].y);
      EXPECT_EQ(next[k].y, lane[k].x);
    }
  }
}

TEST(BoardOrientationTest, LoneHumanSeesTheirYardBottomLeft) {
  EXPECT_EQ(BoardOrientation::quarterTurnsFor(1, 0), 3);
  EXPECT_EQ(BoardOrientation::quarterTurnsFor(1, 1), 2);
  EXPECT_EQ(BoardOrientation::quarterTurnsFor(1, 2), 1);
  EXPECT_EQ(BoardOrientation::quarterTurnsFor(1, 3), 0);
  EXPECT_EQ(BoardOrientation::quarterTurnsFor(2, 0), 0);
  EXPECT_EQ(BoardOrientation::quarterTurnsFor(0, 2), 0);
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(BoardOrientation(BoardOrientation::quarterTurnsFor(1, seat)).cornerOfSeat(seat), 3);
  }
}

TEST(BoardOrientationTest, ProjectionAndCorners) {
  const BoardOrientation q3(3);
  // Three clockwise turns send (x, y) to (y, size - x), here (20, 450 - 10).
  EXPECT_EQ(q3.project({10, 20}, 450), QPointF(20, 440));
  EXPECT_EQ(q3.cornerOfSeat(0), 3);
  for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(q3.seatAtCorner(corner), (corner + 1) & 3);
  EXPECT_EQ(BoardOrientation(0).project({10, 20}, 450), QPointF(10, 20));
  EXPECT_EQ(BoardOrientation(2).project({0, 0}, 300), QPointF(300, 300));
  EXPECT_EQ(BoardOrientation(1).project({10, 20}, 450), QPointF(430, 10));
}

TEST(PlayerProgressTest, CountsHomeAndRetiredAsComplete) {
  struct Case {
    std::array<int, 4> tokens;
    double expected;
  };
  // A token counts progress + 1 steps, at most 57, out of 228 for all four: (0 + 1 + 56 + 57) /
  // 228 is 0.5.
  for (const Case& c : {Case{{-1, -1, -1, -1}, 0.0}, Case{{56, 56, 56, 56}, 1.0},
                        Case{{-1, 0, 55, 56}, 0.5}, Case{{56, 57, 57, 57}, 1.0}}) {
    EXPECT_DOUBLE_EQ(playerProgress(c.tokens, 0), c.expected);
  }
}

TEST(PlayerProgressTest, AHopCountsOnlyForItsOwnSeatAndToken) {
  const TokenHop hop{0, 2, -1, 0};
  // The token list still says -1, so the one step counted comes from the hop.
  EXPECT_DOUBLE_EQ(playerProgress({-1, -1, -1, -1}, 0, &hop), 1.0 / 228);
  EXPECT_DOUBLE_EQ(playerProgress({-1, -1, -1, -1}, 1, &hop), 0.0);
}

TEST(TokenHopPointTest, CentresOfCellsAndYardSpots) {
  struct Case {
    int seat, token, position;
    double x, y;
  };
  // Half a cell is added to both coordinates, in the yard too: yard spot (1.5, 1.5) becomes (2,
  // 2).
  for (const Case& c : {Case{0, 0, 0, 1.5, 6.5}, Case{1, 0, 0, 8.5, 1.5}, Case{0, 1, 56, 6.5, 7.5},
                        Case{0, 0, -1, 2.0, 2.0}, Case{0, 3, -1, 4.0, 4.0}}) {
    const TokenHop hop{c.seat, c.token, c.position, c.position + 1};
    EXPECT_EQ(point(hop, c.position), QPointF(c.x, c.y)) << c.seat << " " << c.position;
  }
}

}  // namespace
}  // namespace ludo

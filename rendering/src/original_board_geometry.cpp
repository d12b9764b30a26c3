/*
 * Turns a token's progress into a place on a board 15 cells square. position() maps a seat's
 * progress to a board position, getPieceCoordinates() maps that to the top-left corner of a cell,
 * and visualPoint() and visualRect() stretch cell units to the proportions drawn. The corner and
 * lane tables are indexed by seat, the place of its key in boardKeys.
 */
#include "rendering/original_board_geometry.h"

#include <stdexcept>

namespace ludo {

namespace {

constexpr std::array<OriginalBoardGeometry::Cell, 4> kYardCorners{{{0, 0}, {9, 0}, {9, 9}, {0, 9}}};

// Runs clockwise from seat 0's first cell. Each seat starts 13 cells after the one before, so
// order and length must agree with position().
constexpr std::array<OriginalBoardGeometry::Cell, 52> kPath{{
    {1, 6},  {2, 6},  {3, 6},  {4, 6},  {5, 6},  {6, 5},  {6, 4},  {6, 3},  {6, 2},
    {6, 1},  {6, 0},  {7, 0},  {8, 0},  {8, 1},  {8, 2},  {8, 3},  {8, 4},  {8, 5},
    {9, 6},  {10, 6}, {11, 6}, {12, 6}, {13, 6}, {14, 6}, {14, 7}, {14, 8}, {13, 8},
    {12, 8}, {11, 8}, {10, 8}, {9, 8},  {8, 9},  {8, 10}, {8, 11}, {8, 12}, {8, 13},
    {8, 14}, {7, 14}, {6, 14}, {6, 13}, {6, 12}, {6, 11}, {6, 10}, {6, 9},  {5, 8},
    {4, 8},  {3, 8},  {2, 8},  {1, 8},  {0, 8},  {0, 7},  {0, 6},
}};

constexpr std::array<std::array<OriginalBoardGeometry::Cell, 6>, 4> kLanes{{
    {{{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}}},
    {{{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}},
    {{{13, 7}, {12, 7}, {11, 7}, {10, 7}, {9, 7}, {8, 7}}},
    {{{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}, {7, 8}}},
}};

int requireKey(const QString& key) {
  const int seat = boardKeyIndex(key);
  if (seat < 0) throw std::out_of_range("unknown board key: " + key.toStdString());
  return seat;
}

}  // namespace

int boardKeyIndex(const QString& key) {
  for (int i = 0; i < 4; ++i) {
    if (key == QLatin1String(boardKeys[i])) return i;
  }
  return -1;
}

// Widens the middle three cells to 3.4 units and narrows the six on either side to 5.8. The pieces
// join at 6 and 9, and the centre, 7.5, stays put.
double visualCoordinate(double t) {
  if (t <= 6) return t * 5.8 / 6;
  if (t >= 9) return (t - 9) * 5.8 / 6 + 9.2;
  return (t - 6) * 3.4 / 3 + 5.8;
}

const std::array<OriginalBoardGeometry::Cell, 52>& OriginalBoardGeometry::pathCoordinates() {
  return kPath;
}

const std::array<OriginalBoardGeometry::Cell, 6>& OriginalBoardGeometry::homeStretchCoordinates(
    const QString& key) {
  return kLanes[requireKey(key)];
}

// Progress 0 to 50 is on the shared track, so seat 3 at 20 gives (20 + 39) % 52 = 7; from 51 on it
// is the home lane, numbered from 52.
int OriginalBoardGeometry::position(int seat, int progress) {
  if (progress < 0) return -1;
  if (progress > 50) return progress + 1;
  return (progress + 13 * seat) % 52;
}

QPointF OriginalBoardGeometry::getPieceCoordinates(const QString& key, int boardPosition,
                                                   int token) {
  // Only the yard spreads tokens out: token 3 lies 3.5 cells from the corner both ways.
  if (boardPosition < 0) {
    const Cell corner = kYardCorners[requireKey(key)];
    return {corner.x + 1.5 + 2 * (token % 2), corner.y + 1.5 + 2 * (token / 2)};
  }
  // On the track the key is neither used nor checked.
  if (boardPosition < 52) {
    const Cell cell = kPath[boardPosition];
    return {double(cell.x), double(cell.y)};
  }
  if (boardPosition > 57) {
    throw std::out_of_range("board position has no cell: " + std::to_string(boardPosition));
  }
  const Cell cell = homeStretchCoordinates(key)[boardPosition - 52];
  return {double(cell.x), double(cell.y)};
}

QPointF OriginalBoardGeometry::visualPoint(QPointF point) {
  return {visualCoordinate(point.x()), visualCoordinate(point.y())};
}

QRectF OriginalBoardGeometry::visualRect(double x, double y, double width, double height,
                                         double cell) {
  // Both edges are mapped, not the width, because the scale changes at 6 and 9.
  const double left = visualCoordinate(x) * cell;
  const double top = visualCoordinate(y) * cell;
  return QRectF(QPointF(left, top),
                QPointF(visualCoordinate(x + width) * cell, visualCoordinate(y + height) * cell));
}

}  // namespace ludo

#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>

namespace ludo {

// The seat palette: everything coloured by seat takes its colour from here.
inline constexpr std::array<QRgb, 4> seatColors{0xFF149447, 0xFFC92F46, 0xFF2269CB, 0xFFE2AD16};

// Internal board keys by seat. The word is not the seat's colour: seat 0 is "RED" and green.
inline constexpr std::array<const char*, 4> boardKeys{"RED", "GREEN", "YELLOW", "BLUE"};

// Index of a board key in boardKeys, or -1 for any other text.
int boardKeyIndex(const QString& key);

// The warp of one grid coordinate: the corner bands shrink to 5.8 units, the cross widens to 3.4.
double visualCoordinate(double t);

// The 15 x 15 grid of the board: track, lanes, yard spots, and the warp into drawn coordinates.
// Stateless; its tables are constant data.
class OriginalBoardGeometry {
 public:
  struct Cell {
    int x;
    int y;
  };

  static const std::array<Cell, 52>& pathCoordinates();
  // The six lane cells of a board key, in walking order. Throws std::out_of_range for other keys.
  static const std::array<Cell, 6>& homeStretchCoordinates(const QString& key);

  // A seat-relative progress to the board position shared by all seats:
  // -1 yard, 0..51 track cell, 52..57 lane cells, 58 retired.
  static int position(int seat, int progress);

  // Top-left corner of a token's place. Throws std::out_of_range for a board position of 58 or
  // more, or an unknown key.
  static QPointF getPieceCoordinates(const QString& key, int boardPosition, int token);

  static QPointF visualPoint(QPointF point);
  static QRectF visualRect(double x, double y, double width, double height, double cell);
};

}  // namespace ludo

#pragma once

#include <QPointF>

namespace ludo {

class MatchState;

// How many clockwise quarter turns the board is drawn with, so that a lone human player sees
// their own yard bottom left.
class BoardOrientation {
 public:
  explicit BoardOrientation(const MatchState& state);
  explicit BoardOrientation(int quarterTurns) : _quarterTurns(quarterTurns & 3) {}

  static int quarterTurnsFor(int humanCount, int playerColor);

  int quarterTurns() const { return _quarterTurns; }

  // Where point p of the unrotated board square of the given side is seen after the turn.
  QPointF project(QPointF p, double side) const;

  // Corner (0 top left, clockwise) at which a seat's yard is drawn, and the seat drawn there.
  int cornerOfSeat(int seat) const { return (_quarterTurns + seat) & 3; }
  int seatAtCorner(int corner) const { return (corner - _quarterTurns) & 3; }

 private:
  int _quarterTurns;
};

}  // namespace ludo

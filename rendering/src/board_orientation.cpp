/*
 * Turns the board in quarter turns for a lone human player and maps points to match.
 */
#include "rendering/board_orientation.h"

#include "ludo_core/match_state.h"

namespace ludo {

BoardOrientation::BoardOrientation(const MatchState& state)
    : _quarterTurns(quarterTurnsFor(state.humanCount(), state.playerColor())) {}

int BoardOrientation::quarterTurnsFor(int humanCount, int playerColor) {
  // Seat 3 needs no turn; seat 1 gives (3 - 1) & 3 = 2, a half turn.
  return humanCount == 1 ? (3 - playerColor) & 3 : 0;
}

QPointF BoardOrientation::project(QPointF p, double side) const {
  switch (_quarterTurns) {
    case 1:
      return {side - p.y(), p.x()};
    case 2:
      return {side - p.x(), side - p.y()};
    case 3:
      return {p.y(), side - p.x()};
    default:
      return p;
  }
}

}  // namespace ludo

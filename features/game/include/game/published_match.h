#pragma once

#include "ludo_core/match_state.h"
#include "ludo_core/move.h"

#include <memory>
#include <vector>

namespace ludo {

// One publication of the match controller: a state and the moves legal in it. The rules are
// asked once, here, and every reader (the controller's own steps, the screen, the board) takes
// the moves from this value, so none of them can disagree about what may move.
class PublishedMatch {
 public:
  using StatePtr = std::shared_ptr<const MatchState>;

  // Works the legal moves of `state` out.
  explicit PublishedMatch(StatePtr state);
  // A copy of `position`'s state that differs only in its clock, captures or revision: none of
  // them decides a move, so the moves carry over instead of being worked out again.
  PublishedMatch(StatePtr copy, const PublishedMatch& position);

  const StatePtr& state() const { return _state; }
  const std::vector<Move>& legalMoves() const { return _legalMoves; }

 private:
  StatePtr _state;
  std::vector<Move> _legalMoves;
};

using PublishedMatchPtr = std::shared_ptr<const PublishedMatch>;

}  // namespace ludo

#pragma once

#include <vector>

#include "ludo_core/match_state.h"

namespace ludo {

// One single-cell step of a moving token. Deliberately without equality: views restart their
// hop animation when the hop *object* changes, so the controller hands out each hop as a new
// shared object.
struct TokenHop {
  int seat = 0;
  int token = 0;
  int from = 0;
  int to = 0;

  // The steps of the first token of `before.turn()` that advanced between the two states.
  static std::vector<TokenHop> between(const MatchState& before, const MatchState& after);
};

}  // namespace ludo

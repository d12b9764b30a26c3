#pragma once

#include <QList>

#include <array>
#include <memory>
#include <vector>

#include "ludo_core/ludo_engine.h"
#include "ludo_core/match_state.h"

namespace ludo::testing_support {

// A match position for the board to show, written as the tokens and turn a test needs.
struct StateRecipe {
  TokenGrid tokens{{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
  int turn = 0;
  std::vector<int> bank{};
  Ruleset rules = Ruleset::varnesian;
  SeatFlags bots{false, false, true, true};
  std::vector<int> active{0, 1, 2, 3};
  int playerColor = 0;
  std::vector<int> ranks{};
};

inline std::shared_ptr<const MatchState> makeState(const StateRecipe& recipe) {
  MatchState::Extras extras;
  extras.bank = recipe.bank;
  extras.ranks = recipe.ranks;
  extras.canRoll = recipe.bank.empty();
  extras.lastDie = recipe.bank.empty() ? 1 : recipe.bank.back();
  return std::make_shared<const MatchState>(
      recipe.rules, Difficulty::medium, SeatNames{"Green", "Red", "Blue", "Yellow"}, recipe.bots,
      recipe.active, recipe.playerColor, recipe.tokens, recipe.turn, extras);
}

// What the board's owner hands it with a state: each token with a legal move, once, in the
// order of its first move.
inline QList<int> movableTokens(const MatchState& state) {
  QList<int> tokens;
  for (const Move& move : LudoEngine::legalMoves(state)) {
    if (!tokens.contains(move.token)) tokens.append(move.token);
  }
  return tokens;
}

}  // namespace ludo::testing_support

#pragma once

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>

#include <array>
#include <memory>
#include <vector>

#include "ludo_core/ludo_engine.h"
#include "ludo_core/match_state.h"

namespace ludo::testing_support {

// An offscreen window that shows the items under test, as the game screen would.
struct Scene {
  Scene() {
    window.resize(600, 600);
    window.show();
  }
  template <class Item>
  Item* add(double w, double h) {
    auto* item = new Item(window.contentItem());
    item->setSize(QSizeF(w, h));
    return item;
  }
  QImage grab() { return window.grabWindow(); }
  QQuickWindow window;
};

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

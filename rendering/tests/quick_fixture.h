#pragma once

#include <QQuickItem>
#include <QQuickWindow>

#include <array>
#include <memory>
#include <vector>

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

}  // namespace ludo::testing_support

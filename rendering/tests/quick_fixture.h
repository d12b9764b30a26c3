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

struct StateSpec {
  TokenGrid tokens{{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
  int turn = 0;
  std::vector<int> bank{};
  Ruleset rules = Ruleset::varnesian;
  SeatFlags bots{false, false, true, true};
  std::vector<int> active{0, 1, 2, 3};
  int playerColor = 0;
  std::vector<int> ranks{};
};

inline std::shared_ptr<const MatchState> makeState(const StateSpec& spec) {
  MatchState::Extras extras;
  extras.bank = spec.bank;
  extras.ranks = spec.ranks;
  extras.canRoll = spec.bank.empty();
  extras.lastDie = spec.bank.empty() ? 1 : spec.bank.back();
  return std::make_shared<const MatchState>(spec.rules, Difficulty::medium,
                                            SeatNames{"Green", "Red", "Blue", "Yellow"}, spec.bots,
                                            spec.active, spec.playerColor, spec.tokens, spec.turn,
                                            extras);
}

}  // namespace ludo::testing_support

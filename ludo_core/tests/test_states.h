/*
 * Builds match positions for the tests and opens the engine's private rule helpers to them. A test
 * fills a Table with place and bank or sets extras directly, then calls build for the state it
 * hands to the engine. build leaves the Table unchanged, so it can be altered and built again.
 */
#pragma once

#include <string>
#include <vector>

#include "ludo_core/ludo_engine.h"
#include "ludo_core/match_state.h"

namespace ludo {

// Reaches the engine's private rule helpers (LudoEngine names this struct a friend).
struct LudoEngineInternals {
  static bool safe(const MatchState& s, int cell) { return LudoEngine::_safe(s, cell); }
  static int blockCost(const MatchState& s, int seat, int position) {
    return LudoEngine::_blockCost(s, seat, position);
  }
  static MatchState rank(const MatchState& s) { return LudoEngine::_rank(s); }
  static MatchState next(const MatchState& s) { return LudoEngine::_next(s); }
  static double risk(const MatchState& s, int seat, int position) {
    return LudoEngine::_risk(s, seat, position);
  }
};

inline TokenGrid yardTokens() {
  TokenGrid tokens;
  for (auto& seat : tokens) seat.fill(kYard);
  return tokens;
}

// A hand-made position: every token in its yard unless placed, seats named after their colours.
struct Table {
  Ruleset rules = Ruleset::varnesian;
  Difficulty difficulty = Difficulty::medium;
  std::vector<int> active{0, 1, 2, 3};
  SeatFlags bots{};
  TokenGrid tokens = yardTokens();
  int turn = 0;
  MatchState::Extras extras{};

  // Indexes are not checked, so seat and token must be 0 to 3. Returning the table lets calls be
  // chained.
  Table& place(int seat, int token, int position) {
    tokens[seat][token] = position;
    return *this;
  }
  Table& bank(std::vector<int> dice) {
    extras.bank = std::move(dice);
    return *this;
  }

  MatchState build() const {
    // The player is seat 0 in every built state, and the fixed names let tests compare whole
    // messages.
    SeatNames names{"Green", "Red", "Blue", "Yellow"};
    return MatchState(rules, difficulty, names, bots, active, 0, tokens, turn, extras);
  }
};

inline std::vector<std::string> keysOf(const std::vector<Move>& moves) {
  std::vector<std::string> keys;
  for (const auto& move : moves) keys.push_back(move.key());
  return keys;
}

}  // namespace ludo

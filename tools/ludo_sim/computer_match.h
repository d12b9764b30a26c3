#pragma once

#include <cstdint>
#include <random>

#include "ludo_core/match_state.h"

namespace ludo {

// One match played to its end by computer seats, with dice and easy-seat choices drawn from one
// seeded generator, so a seed replays it exactly.
class ComputerMatch {
 public:
  ComputerMatch(Ruleset rules, int seats, Difficulty difficulty, std::uint64_t seed);

  // Plays on until a seat has brought all four tokens home.
  void play();

  const MatchState& state() const { return _state; }
  int moves() const { return _moves; }
  int rolls() const { return _rolls; }

 private:
  MatchState _state;
  std::mt19937_64 _random;
  int _moves = 0;
  int _rolls = 0;
};

}  // namespace ludo

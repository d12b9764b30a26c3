#include "computer_match.h"

#include <stdexcept>

#include "ludo_core/ludo_engine.h"

namespace ludo {

namespace {

// Two seats sit opposite each other, as at a real board.
std::vector<int> seatsInPlay(int seats) {
  if (seats == 2) return {0, 2};
  if (seats == 3) return {0, 1, 2};
  return {0, 1, 2, 3};
}

MatchState computerSeats(Ruleset rules, int seats, Difficulty difficulty) {
  const auto fresh =
      MatchState::newGame(seatsInPlay(seats), "Green Bot", 0, rules, {false, true, true, true});
  return MatchState(rules, difficulty, fresh.names(), {true, true, true, true}, fresh.active(),
                    fresh.playerColor(), fresh.tokens(), fresh.turn());
}

// Far beyond any real match: a safety net, not a rule.
constexpr int kStepLimit = 100000;

}  // namespace

ComputerMatch::ComputerMatch(Ruleset rules, int seats, Difficulty difficulty, std::uint64_t seed)
    : _state(computerSeats(rules, seats, difficulty)), _random(seed) {}

void ComputerMatch::play() {
  std::uniform_int_distribution<int> die(1, 6);
  for (int step = 0; !_state.over(); ++step) {
    if (step == kStepLimit) throw std::logic_error("match did not end");
    if (const auto move = LudoEngine::chooseBotMove(_state, _random)) {
      _state = LudoEngine::move(_state, *move);
      ++_moves;
    } else {
      _state = LudoEngine::roll(_state, die(_random));
      ++_rolls;
    }
  }
}

}  // namespace ludo

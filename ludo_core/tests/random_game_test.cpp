/*
 * Plays seeded random matches to the end under each mix of rules, seat count and difficulty, and
 * checks the state after every roll and move. playMatch picks the next step, checkStep compares
 * the states before and after it, and checkRanges tests what must hold in one state alone. Fatal
 * assertions leave only the function they stand in, so each caller asks whether one failed before
 * going on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "ludo_core/token_hop.h"
#include "test_states.h"

#ifndef LUDO_RANDOM_MATCHES_PER_CONFIG
// A build may define its own count. With 18 configurations, 120 gives 2160 matches.
#define LUDO_RANDOM_MATCHES_PER_CONFIG 120
#endif

namespace ludo {
namespace {

constexpr int kStepBound = 20000;  // rolls and moves; real matches need a small fraction

struct Config {
  Ruleset rules;
  int seats;
  Difficulty level;
};

// A match with random seats, profile seat and computer flags, at the given difficulty.
MatchState randomMatch(const Config& config, std::mt19937_64& random) {
  // Shuffling all four seats before cutting the list varies both which seats play and the order
  // they are listed in.
  std::vector<int> seats{0, 1, 2, 3};
  std::shuffle(seats.begin(), seats.end(), random);
  seats.resize(static_cast<std::size_t>(config.seats));
  const int profile = seats[random() % seats.size()];
  std::vector<bool> bots(4);
  // The profile seat stays human; each other seat is a computer about two times in three. Seats
  // outside the match get flags too, which a match has to tolerate.
  for (int seat = 0; seat < 4; ++seat) bots[seat] = seat != profile && random() % 3 != 0;
  // newGame is called without a difficulty, so the match is built a second time from the parts of
  // the first with the level added.
  const auto fresh = MatchState::newGame(seats, "Tester", profile, config.rules, bots);
  return MatchState(fresh.rules(), config.level, fresh.names(), fresh.bots(), fresh.active(),
                    fresh.playerColor(), fresh.tokens(), fresh.turn());
}

void checkRanges(const MatchState& s) {
  for (const auto& seat : s.tokens()) {
    for (int position : seat) ASSERT_TRUE(position >= -1 && position <= 57) << position;
  }
  for (int die : s.bank()) ASSERT_TRUE(die >= 1 && die <= 6) << die;
  ASSERT_TRUE(s.lastDie() >= 1 && s.lastDie() <= 6);
  ASSERT_TRUE(s.isActive(s.turn()));
  // A capture adds one kill and one death, so the totals over all seats must agree even though
  // single seats differ.
  ASSERT_EQ(std::accumulate(s.kills().begin(), s.kills().end(), 0),
            std::accumulate(s.deaths().begin(), s.deaths().end(), 0));
  for (int seat = 0; seat < 4; ++seat) {
    if (!s.isActive(seat)) {
      ASSERT_EQ(s.tokens()[seat], yardTokens()[seat]);
    }
  }
  // A match that is not over can always go on: something to move or a roll due.
  if (!s.over()) {
    ASSERT_TRUE(s.canRoll() || !LudoEngine::legalMoves(s).empty());
  }
}

// move is null when the step was a roll. The function relies on revision rising by exactly one per
// step, whichever kind it was.
void checkStep(const MatchState& before, const MatchState& after, const Move* move) {
  ASSERT_EQ(after.revision(), before.revision() + 1);
  checkRanges(after);
  for (int seat = 0; seat < 4; ++seat) {
    ASSERT_GE(after.kills()[seat], before.kills()[seat]);
    ASSERT_GE(after.deaths()[seat], before.deaths()[seat]);
    for (int token = 0; token < 4; ++token) {
      // A token that is home or retired stays where it is for the rest of the match.
      if (finished(before.tokens()[seat][token])) {
        ASSERT_EQ(after.tokens()[seat][token], before.tokens()[seat][token]);
      }
    }
  }
  ASSERT_EQ(MatchState::fromJson(after.toJson()), after.copy({.advanceRevision = false}));

  const auto hops = TokenHop::between(before, after);
  // Hops must form one unbroken walk by the seat that moved, one position at a time. Leaving the
  // yard fits as well, since it goes from -1 to 0. Captured tokens belong to other seats and so
  // must not appear among the hops.
  for (std::size_t i = 0; i < hops.size(); ++i) {
    ASSERT_EQ(hops[i].seat, before.turn());
    ASSERT_EQ(hops[i].to, hops[i].from + 1);
    if (i > 0) {
      ASSERT_EQ(hops[i].from, hops[i - 1].to);
    }
  }
  if (move) {
    ASSERT_FALSE(hops.empty());
    ASSERT_EQ(hops.front().from, before.tokens()[before.turn()][move->token]);
    ASSERT_EQ(hops.back().to, move->to);
    ASSERT_EQ(hops.front().token, move->token);
  } else {
    ASSERT_TRUE(hops.empty());  // a roll walks nothing; a retired token jumps
  }
}

// Computer seats choose as the engine does; the other seats pick any legal move and, where the
// rules allow it, sometimes roll on instead, which grows long banks.
void playMatch(const Config& config, std::uint64_t seed, int& steps) {
  // One generator drives the set-up, the dice and the choices, so the same seed replays the same
  // match.
  std::mt19937_64 random(seed);
  MatchState state = randomMatch(config, random);
  checkRanges(state);
  std::uniform_int_distribution<int> die(1, 6);
  // steps belongs to the caller, which reads it after a failure to tell how far the match got.
  for (steps = 0; steps < kStepBound && !state.over(); ++steps) {
    const auto moves = LudoEngine::legalMoves(state);
    std::optional<Move> move;
    if (state.bots()[state.turn()]) {
      move = LudoEngine::chooseBotMove(state, random);
    } else if (!moves.empty() &&
               !(state.canRoll() && config.rules == Ruleset::varnesian && random() % 4 == 0)) {
      move = moves[random() % moves.size()];
    }
    MatchState next = state;
    if (move) {
      // This matters for computer seats, whose move does not come from the list drawn above.
      ASSERT_NE(std::find(moves.begin(), moves.end(), *move), moves.end()) << move->key();
      next = LudoEngine::move(state, *move);
    } else {
      // Reached when no move was chosen. For a human seat with no legal move, checkRanges has
      // already shown that a roll is due.
      next = LudoEngine::roll(state, die(random));
    }
    checkStep(state, next, move ? &*move : nullptr);
    if (::testing::Test::HasFatalFailure()) return;
    state = std::move(next);
  }
  // The loop also ends at kStepBound, so a match that stalls fails here instead of running
  // forever.
  ASSERT_TRUE(state.over()) << "no winner after " << steps << " steps";
  ASSERT_EQ(state.ranks().size(), 1u);
  ASSERT_FALSE(state.canRoll());
  ASSERT_TRUE(LudoEngine::legalMoves(state).empty());
  const auto& won = state.tokens()[state.ranks()[0]];
  ASSERT_TRUE(std::all_of(won.begin(), won.end(), finished));
}

class RandomGames : public ::testing::TestWithParam<Config> {};

TEST_P(RandomGames, InvariantsHoldAtEveryStep) {
  const Config config = GetParam();
  // The factors keep the bases of different configurations apart: levels differ by a few hundred
  // at most, seats by at least 10007. Multiplying by 7919 then leaves room for that many matches
  // before two configurations could share a seed.
  const std::uint64_t base = static_cast<std::uint64_t>(config.rules) * 1000003ULL +
                             static_cast<std::uint64_t>(config.seats) * 10007ULL +
                             static_cast<std::uint64_t>(config.level) * 101ULL;
  for (int match = 0; match < LUDO_RANDOM_MATCHES_PER_CONFIG; ++match) {
    int steps = 0;
    playMatch(config, base * 7919ULL + static_cast<std::uint64_t>(match), steps);
    if (HasFatalFailure()) {
      FAIL() << "match " << match << " failed at step " << steps;
    }
  }
}

std::vector<Config> allConfigs() {
  std::vector<Config> configs;
  for (auto rules : {Ruleset::varnesian, Ruleset::classic}) {
    for (int seats = 2; seats <= 4; ++seats) {
      for (auto level : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
        configs.push_back({rules, seats, level});
      }
    }
  }
  return configs;
}

INSTANTIATE_TEST_SUITE_P(AllConfigs, RandomGames, ::testing::ValuesIn(allConfigs()),
                         [](const ::testing::TestParamInfo<Config>& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores, so the three parts are joined with underscores.
                           return std::string(name(info.param.rules)) + "_" +
                                  std::to_string(info.param.seats) + "seats_" +
                                  std::string(name(info.param.level));
                         });

}  // namespace
}  // namespace ludo

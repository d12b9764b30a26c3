/*
 * Checks how a match starts, what a state holds by default and how copy derives the next state.
 * newGame turns a set-up into names, flags and a first turn or throws ArgumentError; Table builds
 * states directly for the rest. The copy tests fix its contract: the receiver stays unchanged,
 * captures are dropped unless passed on, and the revision goes up by one unless advanceRevision is
 * off.
 */
#include <gtest/gtest.h>

#include "ludo_core/errors.h"
#include "test_states.h"

namespace ludo {
namespace {

TEST(MatchState, NewGameSeatsTheProfileFirst) {
  const auto state =
      MatchState::newGame({0, 2}, "Ada", 0, Ruleset::classic, {false, false, true, false});
  // Seats out of play get names too. The profile seat takes the given name, another human seat is
  // numbered from one, so seat 1 is Player 2, and a bot is named after its colour.
  EXPECT_EQ(state.names(), (SeatNames{"Ada", "Player 2", "Blue Bot", "Player 4"}));
  EXPECT_EQ(state.active(), (std::vector<int>{0, 2}));
  EXPECT_EQ(state.bots(), (SeatFlags{false, false, true, false}));
  EXPECT_EQ(state.rules(), Ruleset::classic);
  EXPECT_EQ(state.difficulty(), Difficulty::medium);
  EXPECT_EQ(state.playerColor(), 0);
  EXPECT_EQ(state.turn(), 0);
  EXPECT_EQ(state.revision(), 0);
  EXPECT_EQ(state.lastDie(), 1);
  EXPECT_TRUE(state.canRoll());
  EXPECT_EQ(state.tokens(), yardTokens());
  EXPECT_EQ(state.message(), "Roll a six to enter the board.");
  EXPECT_TRUE(state.bank().empty());
  EXPECT_FALSE(state.over());
  EXPECT_EQ(state.humanCount(), 1);
}

TEST(MatchState, NewGameTurnStartsWithTheProfileSeat) {
  const auto state =
      MatchState::newGame({3, 1}, "Ada", 1, Ruleset::varnesian, {true, false, false, true});
  // The profile seat begins although seat 3 comes first in the active list.
  EXPECT_EQ(state.turn(), 1);
  EXPECT_EQ(state.active(), (std::vector<int>{3, 1}));  // kept in the given order
  EXPECT_EQ(state.names(), (SeatNames{"Green Bot", "Ada", "Player 3", "Yellow Bot"}));
}

TEST(MatchState, NewGameRejectsBadSetups) {
  struct Case {
    const char* name;
    std::vector<int> active;
    int playerColor;
    // A vector and not SeatFlags, so that a case can pass the wrong number of flags.
    std::vector<bool> bots;
  };
  const std::vector<bool> fourHumans{false, false, false, false};
  const std::vector<Case> cases{
      {"one seat", {0}, 0, fourHumans},
      {"seat twice", {0, 0}, 0, fourHumans},
      {"seat 4", {0, 4}, 0, fourHumans},
      {"negative seat", {0, -1}, 0, fourHumans},
      {"five seats", {0, 1, 2, 3, 0}, 0, fourHumans},
      {"profile not seated", {1, 2}, 0, fourHumans},
      {"three bot flags", {0, 1}, 0, {false, false, false}},
      {"profile seat is a bot", {0, 1}, 0, {true, false, false, false}},
  };
  // The set-up faults share one message, so the text is checked for each of them.
  for (const Case& c : cases) {
    try {
      MatchState::newGame(c.active, "Ada", c.playerColor, Ruleset::classic, c.bots);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.message(), "Choose 2–4 unique seats and a human profile seat.") << c.name;
    }
  }
}

TEST(MatchState, ConstructorDefaults) {
  // No extras are given, so these are the values a state has when only its set-up is known.
  const auto state = Table{}.build();
  EXPECT_TRUE(state.bank().empty());
  EXPECT_TRUE(state.ranks().empty());
  EXPECT_EQ(state.kills(), (SeatCounts{0, 0, 0, 0}));
  EXPECT_EQ(state.deaths(), (SeatCounts{0, 0, 0, 0}));
  EXPECT_EQ(state.finishTimes(), FinishTimes{});
  EXPECT_EQ(state.sixes(), 0);
  EXPECT_EQ(state.lastDie(), 1);
  EXPECT_TRUE(state.canRoll());
  EXPECT_EQ(state.revision(), 0);
  EXPECT_EQ(state.elapsedMs(), 0);
  EXPECT_EQ(state.message(), "Roll a six to enter the board.");
  EXPECT_TRUE(state.captures().empty());
}

TEST(MatchState, CopyDropsCapturesAndAdvancesTheRevision) {
  Table table;
  table.extras.captures = {{1, 2}};
  table.extras.revision = 7;
  table.extras.bank = {6, 3};
  const auto state = table.build();

  const auto plain = state.copy();
  EXPECT_TRUE(plain.captures().empty());
  EXPECT_EQ(plain.revision(), 8);
  // The same table with the captures cleared and the revision raised is the expected result, so
  // comparing whole states shows that copy changed nothing else, the bank included.
  table.extras.captures.clear();
  table.extras.revision = 8;
  EXPECT_EQ(plain, table.build());

  const auto same = state.copy({.advanceRevision = false});
  EXPECT_EQ(same.revision(), 7);
  EXPECT_TRUE(same.captures().empty());

  // Captures belong to the step that made them; a caller that still needs them has to hand them
  // over.
  const auto kept = state.copy({.captures = state.captures()});
  EXPECT_EQ(kept.captures(), (std::vector<Capture>{{1, 2}}));
}

TEST(MatchState, CopyReplacesOnlyWhatIsGiven) {
  const auto state = Table{}.bank({4}).build();
  TokenGrid moved = yardTokens();
  moved[0][0] = 12;
  // Fields not named here keep the receiver's value, as the bank and the names show below.
  const auto next = state.copy({.tokens = moved, .turn = 2, .message = "x"});
  EXPECT_EQ(next.tokens(), moved);
  EXPECT_EQ(next.turn(), 2);
  EXPECT_EQ(next.message(), "x");
  EXPECT_EQ(next.bank(), (std::vector<int>{4}));
  EXPECT_EQ(next.names(), state.names());
  // The receiver is untouched.
  EXPECT_EQ(state.tokens(), yardTokens());
  EXPECT_EQ(state.turn(), 0);
}

TEST(MatchState, HumanCountCountsOnlySeatsInPlay) {
  Table table{.active = {0, 2}};
  table.bots = {false, true, false, true};  // the bot flags of seats 1 and 3 are not in play
  EXPECT_EQ(table.build().humanCount(), 2);
  // Counting the flags of all four seats would give 3 humans here; only seat 0 is both human and
  // in play.
  table.bots = {false, false, true, false};
  EXPECT_EQ(table.build().humanCount(), 1);
}

TEST(MatchState, OverOnceAnySeatIsRanked) {
  Table table;
  EXPECT_FALSE(table.build().over());
  // One ranked seat is enough, though the others have not finished.
  table.extras.ranks = {2};
  EXPECT_TRUE(table.build().over());
}

TEST(MatchState, EqualityComparesEveryField) {
  const auto base = Table{}.build();
  EXPECT_EQ(base, Table{}.build());
  EXPECT_NE(base, (Table{.difficulty = Difficulty::hard}.build()));
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_NE(base, (Table{.active = {0, 1}}.build()));
  Table withCapture;
  withCapture.extras.captures = {{1, 0}};
  // Captures count in a comparison although the JSON form leaves them out.
  EXPECT_NE(base, withCapture.build());
  // With the revision held, the elapsed time is the only difference left to detect.
  EXPECT_NE(base, base.copy({.elapsedMs = 5, .advanceRevision = false}));
}

}  // namespace
}  // namespace ludo

/*
 * Pins down what one roll or one move does to a hand-made position: the bank, the turn, the run of
 * sixes, captures, wins and the message. Most tests fill a Table, build a state, pass it to the
 * engine and compare the new state with the old one, which the engine leaves unchanged. The last
 * two call the private rank and next helpers through LudoEngineInternals to test them apart from a
 * whole step. Many cases run under one rule set because the two treat sixes, banked dice and safe
 * cells differently.
 */
#include <gtest/gtest.h>

#include "ludo_core/errors.h"
#include "test_states.h"

namespace ludo {
namespace {

// Fetches the engine's own move by its key, which reads token, target, dice: "0:12:3,6,6" takes
// token 0 to 12 with a 3 and two sixes. An unknown key records a failure and returns an empty
// move, so the test carries on with a move the engine should refuse.
Move keyed(const MatchState& state, const std::string& key) {
  for (const auto& move : LudoEngine::legalMoves(state)) {
    if (move.key() == key) return move;
  }
  ADD_FAILURE() << "no legal move " << key;
  return {};
}

// Returns an empty string when the roll is accepted. The prefix on argument errors lets a test
// tell a bad die from a roll that was not due.
std::string rollError(const MatchState& state, int value) {
  try {
    LudoEngine::roll(state, value);
  } catch (const StateError& error) {
    return error.what();
  } catch (const ArgumentError& error) {
    return std::string("argument: ") + error.what();
  }
  return "";
}

TEST(Roll, BanksTheDieAndReportsIt) {
  Table table;
  table.place(0, 0, 10).bank({6});
  table.extras.sixes = 1;
  const auto state = table.build();
  const auto next = LudoEngine::roll(state, 4);
  EXPECT_EQ(next.bank(), (std::vector<int>{6, 4}));
  EXPECT_FALSE(next.canRoll());
  // A 4 breaks the run of sixes, so the count drops from 1 to 0 although the earlier 6 stays in
  // the bank.
  EXPECT_EQ(next.sixes(), 0);
  EXPECT_EQ(next.lastDie(), 4);
  EXPECT_EQ(next.turn(), 0);
  EXPECT_EQ(next.message(), "Green rolled 4.");
  EXPECT_EQ(next.revision(), state.revision() + 1);

  // Rolls from the same starting state again. A six extends the run from 1 to 2 and leaves another
  // roll due.
  const auto six = LudoEngine::roll(state, 6);
  EXPECT_TRUE(six.canRoll());
  EXPECT_EQ(six.sixes(), 2);
}

TEST(Roll, RefusesWhenNoRollIsDue) {
  Table varnesian;
  varnesian.place(0, 0, 10).bank({6});
  // Each table copies the first and changes one thing, so a refusal can be traced to that change.
  Table classic = varnesian;
  classic.rules = Ruleset::classic;
  Table spent = varnesian;
  spent.extras.canRoll = false;
  Table over = varnesian;
  over.extras.ranks = {1};

  const std::string refused = "Bad state: A roll is not allowed now.";
  // Under varnesian a player may roll on with a 6 still banked.
  EXPECT_EQ(rollError(varnesian.build(), 4), "");
  EXPECT_EQ(rollError(classic.build(), 4), refused);  // must move first
  EXPECT_EQ(rollError(spent.build(), 4), refused);
  EXPECT_EQ(rollError(spent.build(), 7), refused);  // state is tested before the value
  EXPECT_EQ(rollError(over.build(), 4), refused);
  EXPECT_EQ(rollError(varnesian.build(), 7),
            "argument: Invalid argument (value): A die shows 1 to 6: 7");
  EXPECT_EQ(rollError(varnesian.build(), 0),
            "argument: Invalid argument (value): A die shows 1 to 6: 0");
}

TEST(Roll, FourthSixRetiresTheFirstYardToken) {
  struct Case {
    const char* name;
    std::vector<int> bank;
    bool yardToken;
    std::vector<int> bankAfter;
    const char* message;
    int retiredToken;
  };
  // The run is counted in sixes, not in the bank, so the rule applies even when only one of the
  // earlier sixes is left. Retiring spends the banked sixes and keeps the older 3. Without a yard
  // token the fourth six is banked as usual, yet the run still starts over at 0.
  const std::vector<Case> cases{
      {"three banked", {6, 6, 6}, true, {}, "Four sixes spent! A token is retired home.", 1},
      {"earlier sixes moved", {6}, true, {}, "Four sixes spent! A token is retired home.", 1},
      {"older die stays", {3, 6, 6, 6}, true, {3}, "Four sixes spent! A token is retired home.", 1},
      {"no yard token", {6, 6}, false, {6, 6, 6}, "Green rolled 6.", -1},
  };
  for (const Case& c : cases) {
    Table table;
    table.place(0, 0, 10).bank(c.bank);
    // Token 0 is already on the track, so token 1 is the first in the yard. Moving the other three
    // out leaves none to retire.
    if (!c.yardToken) table.place(0, 1, 20).place(0, 2, 30).place(0, 3, 40);
    table.extras.sixes = 3;
    const auto next = LudoEngine::roll(table.build(), 6);
    EXPECT_EQ(next.bank(), c.bankAfter) << c.name;
    EXPECT_EQ(next.message(), c.message) << c.name;
    EXPECT_EQ(next.sixes(), 0) << c.name;
    EXPECT_TRUE(next.canRoll()) << c.name;
    EXPECT_EQ(next.turn(), 0) << c.name;
    if (c.retiredToken >= 0) {
      EXPECT_EQ(next.tokens()[0][c.retiredToken], 57) << c.name;
      // Only one token is retired; the next one stays in the yard.
      EXPECT_EQ(next.tokens()[0][c.retiredToken + 1], -1) << c.name;
    }
  }
}

TEST(Roll, RetiringTheLastTokenWins) {
  Table table;
  // Two tokens are home and one is retired, so retiring the fourth from the yard completes the
  // seat.
  table.place(0, 0, 56).place(0, 1, 56).place(0, 2, 57);
  table.extras.sixes = 3;
  table.extras.elapsedMs = 4242;
  const auto next = LudoEngine::roll(table.build(), 6);
  EXPECT_EQ(next.tokens()[0][3], 57);
  EXPECT_EQ(next.ranks(), (std::vector<int>{0}));
  // The finish time is the match's elapsed time at the moment of the winning roll.
  EXPECT_EQ(next.finishTimes()[0], 4242);
  EXPECT_FALSE(next.canRoll());
  EXPECT_EQ(next.message(), "Green wins!");
  EXPECT_TRUE(next.over());
  // Retiring the token and ranking the seat belong to one roll, so the revision rises once.
  EXPECT_EQ(next.revision(), 1);
  EXPECT_THROW(LudoEngine::roll(next, 3), StateError);
}

TEST(Roll, ThirdSixPassesTheTurnUnderClassic) {
  Table table{.rules = Ruleset::classic, .active = {0, 2}};
  // With two sixes already rolled, the next is the third. Seats 0 and 2 play, so the turn must
  // skip seat 1.
  table.extras.sixes = 2;
  table.extras.revision = 5;
  const auto next = LudoEngine::roll(table.build(), 6);
  EXPECT_EQ(next.message(), "Three sixes. Turn passed.");
  EXPECT_EQ(next.lastDie(), 6);
  EXPECT_EQ(next.turn(), 2);
  EXPECT_TRUE(next.bank().empty());
  EXPECT_EQ(next.sixes(), 0);
  EXPECT_TRUE(next.canRoll());
  EXPECT_EQ(next.revision(), 6);
}

TEST(Roll, ThirdSixIsBankedUnderVarnesian) {
  Table table;
  table.extras.sixes = 2;
  const auto next = LudoEngine::roll(table.bank({6, 6}).build(), 6);
  // The same third six that ends a classic turn is kept here and brings the run to 3, where the
  // next six may retire a token.
  EXPECT_EQ(next.bank(), (std::vector<int>{6, 6, 6}));
  EXPECT_EQ(next.sixes(), 3);
}

TEST(Roll, UselessDiePassesTheTurn) {
  // With every token in the yard a 3 moves nothing, so the die is dropped from the bank and the
  // turn passes. lastDie still shows it.
  const auto next = LudoEngine::roll(Table{.rules = Ruleset::classic, .active = {0, 2}}.build(), 3);
  EXPECT_EQ(next.turn(), 2);
  EXPECT_TRUE(next.bank().empty());
  EXPECT_TRUE(next.canRoll());
  EXPECT_EQ(next.lastDie(), 3);
  EXPECT_EQ(next.message(), "Green rolled 3.");
  EXPECT_EQ(next.revision(), 1);
}

TEST(Move, CaptureDependsOnSafeCells) {
  for (auto rules : {Ruleset::classic, Ruleset::varnesian}) {
    Table table{.rules = rules};
    // Blue's positions start 26 cells further round the 52-cell track, so 34 is cell 34 + 26 - 52
    // = 8, where Green lands from 5 with a 3.
    table.place(0, 0, 5).place(2, 0, 34).bank({3});  // Blue on cell 8, a safe cell under classic
    table.extras.canRoll = false;
    const auto state = table.build();
    const auto next = LudoEngine::move(state, keyed(state, "0:8:3"));
    EXPECT_EQ(next.tokens()[0][0], 8);
    EXPECT_EQ(next.revision(), 1);
    if (rules == Ruleset::classic) {
      EXPECT_EQ(next.tokens()[2][0], 34);
      EXPECT_TRUE(next.captures().empty());
      EXPECT_EQ(next.turn(), 1);  // nothing left to do
      EXPECT_EQ(next.message(), "Green moved.");
    } else {
      EXPECT_EQ(next.tokens()[2][0], -1);
      EXPECT_EQ(next.kills(), (SeatCounts{1, 0, 0, 0}));
      EXPECT_EQ(next.deaths(), (SeatCounts{0, 0, 1, 0}));
      EXPECT_EQ(next.captures(), (std::vector<Capture>{{2, 0}}));
      // The capture earns a roll, which keeps the turn with Green although the bank is empty.
      EXPECT_TRUE(next.canRoll());
      EXPECT_EQ(next.turn(), 0);
      EXPECT_EQ(next.message(), "Green captured 1 token!");
    }
  }
}

TEST(Move, LandingOnABlockTakesItWhole) {
  Table table;
  table.place(0, 0, 9).place(2, 0, 38).place(2, 1, 38).place(1, 0, 20).bank({3, 6, 6});
  table.extras.canRoll = false;
  const auto state = table.build();
  // The token travels only 3 positions, from 9 to 12. The two sixes are spent as the price of
  // landing on Blue's block of two.
  const auto next = LudoEngine::move(state, keyed(state, "0:12:3,6,6"));
  EXPECT_TRUE(next.bank().empty());
  EXPECT_EQ(next.captures(), (std::vector<Capture>{{2, 0}, {2, 1}}));
  EXPECT_EQ(next.kills()[0], 2);
  EXPECT_EQ(next.deaths()[2], 2);
  EXPECT_EQ(next.tokens()[1][0], 20);  // passed over, never captured
  EXPECT_EQ(next.message(), "Green captured 2 tokens!");
  EXPECT_TRUE(next.canRoll());
}

TEST(Move, HomeEarnsARollAndKeepsUnusableDice) {
  Table table;
  // From 53 the 3 reaches home at 56 exactly, while the 5 would overshoot. The 5 stays banked
  // because the earned roll keeps the turn here.
  table.place(0, 0, 53).bank({3, 5});
  table.extras.canRoll = false;
  const auto state = table.build();
  const auto next = LudoEngine::move(state, keyed(state, "0:56:3"));
  EXPECT_EQ(next.message(), "A token reached home! Roll again.");
  EXPECT_TRUE(next.canRoll());
  EXPECT_EQ(next.bank(), (std::vector<int>{5}));
  EXPECT_EQ(next.turn(), 0);
}

TEST(Move, SpentDiceLeaveTheBankAndTheSeatKeepsWhatItCanUse) {
  Table table;
  table.place(0, 0, 10).bank({3, 5});
  table.extras.canRoll = false;
  table.extras.sixes = 2;
  table.extras.lastDie = 5;
  const auto state = table.build();
  const auto next = LudoEngine::move(state, keyed(state, "0:13:3"));
  EXPECT_EQ(next.bank(), (std::vector<int>{5}));
  EXPECT_EQ(next.turn(), 0);  // the 5 still moves
  // Moving changes neither the run of sixes nor the last die; those belong to rolls.
  EXPECT_EQ(next.sixes(), 2);
  EXPECT_EQ(next.lastDie(), 5);
  // Spending the 5 leaves no dice and no roll due, so the turn passes. Two moves bring the
  // revision to 2.
  const auto last = LudoEngine::move(next, keyed(next, "0:18:5"));
  EXPECT_EQ(last.turn(), 1);
  EXPECT_TRUE(last.bank().empty());
  EXPECT_EQ(last.revision(), 2);
  EXPECT_EQ(last.message(), "Green moved.");
}

TEST(Move, PlaysTheEnginesEntryForAKnownKey) {
  Table table;
  table.place(0, 0, 10).bank({3, 5});
  const auto state = table.build();
  const Move odd{0, 18, {5, 3}, {10, 99}};  // same key, other order and a made-up path
  const auto next = LudoEngine::move(state, odd);
  EXPECT_EQ(next.tokens()[0][0], 18);
  EXPECT_TRUE(next.bank().empty());

  const std::string stale = "Bad state: Illegal or stale move.";
  // Each move departs from the legal one in a single part: the wrong token, a missing die, a
  // target of 17 instead of 10 + 3 + 5 = 18, and a 6 that is not banked.
  for (const Move& bad : {Move{1, 18, {3, 5}, {}}, Move{0, 18, {3}, {}}, Move{0, 17, {3, 5}, {}},
                          Move{0, 18, {3, 5, 6}, {}}}) {
    try {
      LudoEngine::move(state, bad);
      ADD_FAILURE() << bad.key() << " was played";
    } catch (const StateError& error) {
      EXPECT_EQ(error.what(), stale);
    }
  }
  // The move accepted above is refused once a winner is ranked.
  EXPECT_THROW(LudoEngine::move(state.copy({.ranks = std::vector<int>{1}}), odd), StateError);
}

TEST(Move, CapturesBelongToTheStateThatMadeThem) {
  Table table{.rules = Ruleset::classic};
  // Red's positions start 13 cells on, so 45 is cell 45 + 13 - 52 = 6. That cell is not safe, so
  // the capture happens even under classic rules.
  table.place(0, 0, 2).place(1, 0, 45).bank({4});  // Red on cell 6
  table.extras.canRoll = false;
  const auto captured = LudoEngine::move(table.build(), Move{0, 6, {4}, {}});
  EXPECT_EQ(captured.captures(), (std::vector<Capture>{{1, 0}}));
  EXPECT_EQ(captured.turn(), 0);  // the capture earned a roll
  EXPECT_TRUE(captured.canRoll());
  // The following roll makes a new state, whose list of captures starts empty.
  EXPECT_TRUE(LudoEngine::roll(captured, 1).captures().empty());
}

TEST(Rank, AppendsFinishedSeatsInSeatOrder) {
  Table table{.active = {3, 1, 0}};
  for (int token = 0; token < 4; ++token) {
    // Seat 3 is all home and seat 1 all retired, and both count as finished. Seat 2 is complete as
    // well but must stay unranked.
    table.place(3, token, 56).place(1, token, 57).place(2, token, 56);  // seat 2 is not playing
  }
  table.extras.elapsedMs = 777;
  table.extras.captures = {{0, 1}};
  const auto state = table.build();
  const auto ranked = LudoEngineInternals::rank(state);
  // The seats were listed as 3, 1, 0, yet the ranks come out in seat order.
  EXPECT_EQ(ranked.ranks(), (std::vector<int>{1, 3}));
  EXPECT_EQ(ranked.finishTimes(), (FinishTimes{std::nullopt, 777, std::nullopt, 777}));
  // With two seats finishing at once, the message names the first one ranked.
  EXPECT_EQ(ranked.message(), "Red wins!");
  EXPECT_FALSE(ranked.canRoll());
  EXPECT_EQ(ranked.captures(), state.captures());
  // Ranking is part of a larger step, so it leaves the revision for that step to advance.
  EXPECT_EQ(ranked.revision(), state.revision());
  const auto unchanged = LudoEngineInternals::rank(Table{}.build());
  EXPECT_EQ(unchanged, Table{}.build());
}

TEST(Next, SkipsSeatsOutOfPlayOrRanked) {
  struct Case {
    std::vector<int> active;
    std::vector<int> ranks;
    int turn, next;
  };
  // The search wraps from 3 to 0 and takes seats by number, not by their order in active. With
  // seat 1 ranked and seat 2 absent, 0 hands over to 3. A lone seat follows itself, and with no
  // seats the turn stays put.
  for (const Case& c : {Case{{0, 1, 2, 3}, {}, 0, 1}, Case{{0, 1, 2, 3}, {}, 3, 0},
                        Case{{2, 0}, {}, 0, 2}, Case{{2, 0}, {}, 2, 0}, Case{{0, 1, 3}, {1}, 0, 3},
                        Case{{1, 3}, {}, 1, 3}, Case{{2}, {}, 2, 2}, Case{{}, {}, 1, 1}}) {
    Table table{.active = c.active, .turn = c.turn};
    // Every field here starts with something left over, to show which ones passing the turn clears
    // and which it keeps.
    table.extras = {.bank = {6, 2},
                    .ranks = c.ranks,
                    .sixes = 2,
                    .canRoll = false,
                    .message = "kept",
                    .captures = {{1, 1}}};
    const auto state = table.build();
    const auto next = LudoEngineInternals::next(state);
    EXPECT_EQ(next.turn(), c.next) << c.turn;
    EXPECT_TRUE(next.bank().empty());
    EXPECT_EQ(next.sixes(), 0);
    EXPECT_TRUE(next.canRoll());
    EXPECT_EQ(next.message(), "kept");
    EXPECT_EQ(next.captures(), state.captures());
    EXPECT_EQ(next.revision(), state.revision());
  }
}

}  // namespace
}  // namespace ludo

/*
 * Pins down which moves the engine offers for a bank of dice, in which order, and with which rolls
 * and path. Most tests place tokens on a Table, build a state and compare the moves' keys, written
 * as token, target and sorted rolls. The order is part of the contract here: the lists are
 * compared element by element, so a change in the search order fails even when the set of moves is
 * the same.
 */
#include <gtest/gtest.h>

#include "test_states.h"

namespace ludo {
namespace {

using Keys = std::vector<std::string>;

struct Case {
  const char* name;
  Ruleset rules;
  std::vector<std::array<int, 3>> placed;  // seat, token, position
  std::vector<int> bank;
  Keys keys;
  // Last and defaulted, so only the cases where Red moves have to give it.
  int turn = 0;
};

MatchState build(const Case& c) {
  Table table{.rules = c.rules, .turn = c.turn};
  for (const auto& [seat, token, position] : c.placed) table.place(seat, token, position);
  return table.bank(c.bank).build();
}

TEST(LegalMoves, KeysInSearchOrder) {
  const auto v = Ruleset::varnesian;
  const auto k = Ruleset::classic;
  const std::array<int, 3> blueA{2, 0, 38}, blueB{2, 1, 38};  // a Blue block on cell 12
  // The search goes depth first and drops a key it has met before. With 6, 6, 3 from position 0 it
  // finds 6, then 6,6, then 6,6,3, then 6,3, and at last 3 alone; going on from 3 to a six would
  // only repeat the key 3,6. Passing or landing on a Blue pair under varnesian takes two further
  // sixes, so a 3 from 10 needs 3,6,6, and a yard exit onto a pair needs three sixes in all.
  const std::vector<Case> cases{
      {"nothing banked", v, {{0, 0, 10}}, {}, {}},
      {"yard exits", v, {}, {6}, {"0:0:6", "1:0:6", "2:0:6", "3:0:6"}},
      {"yard needs a six", v, {}, {3}, {}},
      {"chain and prefixes", v, {{0, 0, 10}}, {3, 5}, {"0:13:3", "0:18:3,5", "0:15:5"}},
      {"one die each under classic", k, {{0, 0, 10}}, {3, 5}, {"0:13:3", "0:15:5"}},
      {"sixes chain from the start cell",
       v,
       {{0, 0, 0}},
       {6, 6, 3},
       {"0:6:6", "0:12:6,6", "0:15:3,6,6", "0:9:3,6", "0:3:3", "1:0:6", "2:0:6", "3:0:6"}},
      {"classic sixes", k, {{0, 0, 0}}, {6, 6, 3}, {"0:6:6", "0:3:3", "1:0:6", "2:0:6", "3:0:6"}},
      {"overshoot", v, {{0, 0, 53}}, {4}, {}},
      {"exact home", v, {{0, 0, 53}}, {3}, {"0:56:3"}},
      {"no chain past home", v, {{0, 0, 53}}, {3, 2}, {"0:56:3", "0:55:2"}},
      {"finished tokens stay", v, {{0, 0, 56}, {0, 1, 57}}, {6}, {"2:0:6", "3:0:6"}},
      {"block too dear", v, {{0, 0, 10}, blueA, blueB}, {6, 3}, {"1:0:6", "2:0:6", "3:0:6"}},
      {"block paid with two sixes",
       v,
       {{0, 0, 10}, blueA, blueB},
       {3, 6, 6},
       {"0:13:3,6,6", "1:0:6", "2:0:6", "3:0:6"}},
      {"classic block is a wall",
       k,
       {{0, 0, 10}, blueA, blueB},
       {6, 3},
       {"1:0:6", "2:0:6", "3:0:6"}},
      {"classic block with spare sixes",
       k,
       {{0, 0, 10}, blueA, blueB},
       {3, 6, 6},
       {"1:0:6", "2:0:6", "3:0:6"}},
      {"yard exit onto a block", v, {{0, 0, 13}, {0, 1, 13}}, {6, 6}, {}, 1},
      {"yard exit pays for a block",
       v,
       {{0, 0, 13}, {0, 1, 13}},
       {6, 6, 6},
       {"0:0:6,6,6", "1:0:6,6,6", "2:0:6,6,6", "3:0:6,6,6"},
       1},
      {"single enemy is no block", k, {{0, 0, 10}, blueA}, {3}, {"0:13:3"}},
      {"over", v, {{0, 0, 10}}, {6}, {}},
  };
  for (const Case& c : cases) {
    MatchState state = build(c);
    // A ranked seat ends the match, so the banked six that could move a token must yield nothing.
    if (std::string(c.name) == "over") state = state.copy({.ranks = std::vector<int>{1}});
    EXPECT_EQ(keysOf(LudoEngine::legalMoves(state)), c.keys) << c.name;
  }
}

// Keys hide the order in which dice are used, so rolls and path are compared directly.
TEST(LegalMoves, FirstFoundOrderGivesRollsAndPath) {
  const auto moves =
      LudoEngine::legalMoves(build({"", Ruleset::varnesian, {{0, 0, 10}}, {3, 5}, {}}));
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0].path, (std::vector<int>{10, 11, 12, 13}));
  EXPECT_EQ(moves[1].rolls, (std::vector<int>{3, 5}));
  EXPECT_EQ(moves[1].path, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
  EXPECT_EQ(moves[2].path, (std::vector<int>{10, 11, 12, 13, 14, 15}));

  const auto sixes =
      LudoEngine::legalMoves(build({"", Ruleset::varnesian, {{0, 0, 0}}, {6, 6, 3}, {}}));
  // Used as 6, 6, 3, though the key of this move reads 3,6,6.
  EXPECT_EQ(sixes[2].rolls, (std::vector<int>{6, 6, 3}));
  EXPECT_EQ(sixes[3].rolls, (std::vector<int>{6, 3}));
  // A yard exit is a single step from -1 to 0, not six steps.
  EXPECT_EQ(sixes[5].path, (std::vector<int>{-1, 0}));
}

TEST(LegalMoves, BlockPaymentFollowsItsStep) {
  Table table;
  table.place(0, 0, 10).place(2, 0, 38).place(2, 1, 38).bank({3, 6, 6});
  const auto moves = LudoEngine::legalMoves(table.build());
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves[0].rolls, (std::vector<int>{3, 6, 6}));
  // The two paying sixes appear in rolls but add no steps: the walk is the three cells of the 3.
  EXPECT_EQ(moves[0].path, (std::vector<int>{10, 11, 12, 13}));
}

TEST(LegalMoves, PaymentsUseTheFirstSixesAndChainOn) {
  // Two Blue blocks, on cells 12 and 16. Green at 10 with 3, 6, 6, 6, 6, 5:
  // the 3 passes cell 12 paying two sixes, then the 5 passes cell 16 paying the last two.
  Table table;
  table.place(0, 0, 10).place(2, 0, 38).place(2, 1, 38).place(2, 2, 42).place(2, 3, 42);
  // With the other three tokens home, the sixes can only go to token 0, as steps or as payment.
  table.tokens[0][1] = 56;
  table.tokens[0][2] = 56;
  table.tokens[0][3] = 56;
  table.bank({3, 6, 6, 6, 6, 5});
  const auto keys = keysOf(LudoEngine::legalMoves(table.build()));
  EXPECT_NE(std::find(keys.begin(), keys.end(), "0:18:3,5,6,6,6,6"), keys.end());
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "0:15:5"), keys.end());  // would pass cell 12
}

// The same faces recur in this bank, so many orders of dice lead to one key.
TEST(LegalMoves, EveryKeyAtMostOnceOnLongBanks) {
  Table table;
  table.place(0, 0, 0).place(0, 1, 20).place(0, 2, 44).bank(
      {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 6, 6, 2, 1});
  const auto keys = keysOf(LudoEngine::legalMoves(table.build()));
  // Sorting brings equal keys together, where adjacent_find can see them.
  auto sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  // Without a lower bound, an empty list would pass the duplicate check.
  EXPECT_GT(keys.size(), 50u);
}

TEST(Move, KeySortsRollsAndJsonKeepsTheirOrder) {
  const Move move{2, 14, {6, 3}, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
  EXPECT_EQ(move.key(), "2:14:3,6");
  EXPECT_EQ((Move{0, 0, {6}, {-1, 0}}.key()), "0:0:6");
  // With no rolls the second colon stays, so the key keeps its three parts.
  EXPECT_EQ((Move{1, 5, {}, {}}.key()), "1:5:");
  EXPECT_EQ(move.toJson().dump(),
            R"({"token":2,"to":14,"rolls":[6,3],"path":[5,6,7,8,9,10,11,12,13,14]})");
}

}  // namespace
}  // namespace ludo

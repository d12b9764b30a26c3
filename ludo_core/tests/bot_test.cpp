#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "test_states.h"

namespace ludo {
namespace {

// The score behind a choice shows through which move wins; these positions make the expected
// totals decide between moves.
std::string choice(const MatchState& state) {
  std::mt19937_64 random(1);
  const auto move = LudoEngine::chooseBotMove(state, random);
  return move ? move->key() : "none";
}

TEST(Bot, NoLegalMoveGivesNothing) {
  for (auto level : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
    Table table{.difficulty = level};
    EXPECT_EQ(choice(table.bank({3}).build()), "none");
    EXPECT_FALSE(LudoEngine::chooseBotMove(table.build()).has_value());
  }
}

TEST(Bot, UnseededChoiceIsLegal) {
  Table table{.difficulty = Difficulty::easy};
  table.place(0, 0, 10).bank({6, 2});
  const auto state = table.build();
  const auto moves = LudoEngine::legalMoves(state);
  for (int i = 0; i < 20; ++i) {
    const auto move = LudoEngine::chooseBotMove(state);
    ASSERT_TRUE(move.has_value());
    EXPECT_NE(std::find(moves.begin(), moves.end(), *move), moves.end());
  }
}

TEST(Bot, ChoicesByDifficulty) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 3>> placed;
    std::vector<int> bank;
    Ruleset rules;
    std::string medium, hard;
  };
  const auto v = Ruleset::varnesian;
  const std::vector<Case> cases{
      // equal scores go to the first legal move
      {"yard exits tie", {}, {6}, v, "0:0:6", "0:0:6"},
      // 8 each; hard adds 90 for the block on 12
      {"block", {{0, 0, 10}, {0, 1, 12}}, {2}, v, "0:12:2", "0:12:2"},
      // home (1016) beats a capture (450 + 16); Red on 1 stands on cell 14
      {"home first", {{0, 0, 52}, {0, 1, 10}, {1, 0, 1}}, {4}, v, "0:56:4", "0:56:4"},
      // a capture (466) beats a plain step (16)
      {"capture", {{0, 0, 10}, {0, 1, 30}, {1, 0, 1}}, {4}, v, "0:14:4", "0:14:4"},
      // Yellow stands four behind Green's start cell: the exit scores 69 - 30 against 24 for
      // the run under medium; hard takes another 20 off the exit and 8 off both for the six
      {"exit or run", {{0, 0, 20}, {3, 0, 9}}, {6}, v, "1:0:6", "0:26:6"},
      // both reach home for 1024; hard keeps the six out of it
      {"home without a six", {{0, 0, 50}}, {6, 3, 3}, v, "0:56:6", "0:56:3,3"},
  };
  for (const Case& c : cases) {
    for (auto level : {Difficulty::medium, Difficulty::hard}) {
      Table table{.rules = c.rules, .difficulty = level};
      for (const auto& [seat, token, position] : c.placed) table.place(seat, token, position);
      EXPECT_EQ(choice(table.bank(c.bank).build()), level == Difficulty::medium ? c.medium : c.hard)
          << c.name << " " << name(level);
    }
  }
}

TEST(Bot, RiskCountsTokensUpToSixBehind) {
  struct Case {
    const char* name;
    Ruleset rules;
    std::vector<std::array<int, 3>> placed;
    int position;  // of a Green token
    double risk;
  };
  const auto v = Ruleset::varnesian;
  const std::vector<Case> cases{
      {"three behind", v, {{2, 0, 35}}, 12, 1.0 / 6},
      {"turns home first", v, {{1, 0, 46}}, 12, 0},
      {"same cell", v, {{2, 0, 38}}, 12, 0},
      {"in front", v, {{2, 0, 40}}, 12, 0},
      {"seven behind", v, {{2, 0, 31}}, 12, 0},
      {"six behind", v, {{2, 0, 32}}, 12, 1.0 / 6},
      {"threats add up", v, {{2, 0, 35}, {2, 1, 37}, {3, 0, 23}}, 12, 3.0 / 6},
      {"safe cell", Ruleset::classic, {{2, 0, 30}}, 8, 0},
      {"unsafe under varnesian", v, {{2, 0, 30}}, 8, 1.0 / 6},
      {"wrapping the track", v, {{3, 0, 11}}, 2, 1.0 / 6},  // Yellow at 11 is cell 50
      {"off the track", v, {{2, 0, 35}}, 52, 0},
      {"own tokens never threaten", v, {{0, 1, 9}}, 12, 0},
  };
  for (const Case& c : cases) {
    Table table{.rules = c.rules};
    table.place(0, 0, c.position);
    for (const auto& [seat, token, position] : c.placed) table.place(seat, token, position);
    EXPECT_DOUBLE_EQ(LudoEngineInternals::risk(table.build(), 0, c.position), c.risk) << c.name;
  }
  Table inactive{.active = {0, 1}};
  inactive.place(0, 0, 12).place(2, 0, 35);
  EXPECT_EQ(LudoEngineInternals::risk(inactive.build(), 0, 12), 0);
}

TEST(Bot, OnlyMoveIsPlayedWhateverItsDanger) {
  for (auto level : {Difficulty::medium, Difficulty::hard}) {
    Table table{.difficulty = level};
    table.place(0, 0, 10).place(0, 1, 56).place(0, 2, 56).place(0, 3, 56).place(2, 0, 35);
    EXPECT_EQ(choice(table.bank({2}).build()), "0:12:2");
  }
}

TEST(Bot, EasySometimesIgnoresTheScores) {
  Table table{.difficulty = Difficulty::easy};
  table.place(0, 0, 52).place(0, 1, 10).bank({4});  // home is worth 1016, the other 16
  const auto state = table.build();
  std::mt19937_64 random(7);
  int best = 0;
  const int draws = 2000;
  std::set<std::string> seen;
  for (int i = 0; i < draws; ++i) {
    const auto move = LudoEngine::chooseBotMove(state, random);
    ASSERT_TRUE(move.has_value());
    seen.insert(move->key());
    if (move->key() == "0:56:4") ++best;
  }
  // Best move: 0.4 by score plus half of the 0.6 random picks, so about 0.7.
  EXPECT_NEAR(static_cast<double>(best) / draws, 0.7, 0.05);
  EXPECT_EQ(seen, (std::set<std::string>{"0:56:4", "1:14:4"}));
}

TEST(Bot, SameSeedSameChoices) {
  Table table{.difficulty = Difficulty::easy};
  table.place(0, 0, 0).place(0, 1, 20).bank({6, 5, 3});
  const auto state = table.build();
  std::mt19937_64 first(99), second(99);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(LudoEngine::chooseBotMove(state, first), LudoEngine::chooseBotMove(state, second));
  }
}

TEST(Dice, SecureRollsCoverOneToSix) {
  std::array<int, 7> counts{};
  for (int i = 0; i < 6000; ++i) {
    const int value = LudoEngine::rollSecure();
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 6);
    ++counts[value];
  }
  for (int face = 1; face <= 6; ++face) {
    EXPECT_GT(counts[face], 800) << face;  // 1000 expected; far below means a skewed source
  }
}

}  // namespace
}  // namespace ludo

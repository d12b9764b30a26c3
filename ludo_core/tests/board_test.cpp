/*
 * Checks how a seat's own positions map to the shared track, which positions are finished, how
 * enum names parse, which cells are safe and what an opposing block costs. Expected results are
 * worked by hand; rules that need a whole match get one from Table, whose build makes the
 * MatchState. Positions count from the seat's start cell: -1 is the yard, 0 to 50 the shared
 * track, 51 to 55 the home lane.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "test_states.h"

namespace ludo {
namespace {

TEST(Board, SharedCellMapsTrackPositionsToAbsoluteCells) {
  struct Case {
    int seat, position, cell;
  };
  // Position p of seat s lies on cell (p + 13 * s) mod 52: seat 1 at 50 gives 63 - 52 = 11, and
  // seat 3 wraps from cell 51 to cell 0 between positions 12 and 13.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 13}, Case{1, 50, 11}, Case{2, 50, 24},
                        Case{3, 50, 37}, Case{3, 12, 51}, Case{3, 13, 0}, Case{0, 50, 50}}) {
    EXPECT_EQ(sharedCell(c.seat, c.position), c.cell) << c.seat << "/" << c.position;
  }
}

TEST(Board, SharedCellIsEmptyOffTheTrack) {
  for (int seat = 0; seat < kSeatCount; ++seat) {
    for (int position : {-1, 51, 55, 56, 57}) {
      EXPECT_FALSE(sharedCell(seat, position).has_value()) << seat << "/" << position;
    }
  }
}

TEST(Board, FinishedMeansHomeOrRetired) {
  EXPECT_FALSE(finished(55));
  EXPECT_FALSE(finished(-1));
  EXPECT_TRUE(finished(56));
  EXPECT_TRUE(finished(57));
}

TEST(Board, EnumNamesRoundTripAndAreCaseSensitive) {
  EXPECT_EQ(rulesetFromName(name(Ruleset::classic)), Ruleset::classic);
  EXPECT_EQ(rulesetFromName(name(Ruleset::varnesian)), Ruleset::varnesian);
  EXPECT_EQ(rulesetFromName("Classic"), std::nullopt);
  for (auto level : {Difficulty::easy, Difficulty::medium, Difficulty::hard}) {
    EXPECT_EQ(difficultyFromName(name(level)), level);
  }
  EXPECT_EQ(difficultyFromName("Hard"), std::nullopt);
}

TEST(Board, SafeCellsExistOnlyUnderClassic) {
  Table classic{.rules = Ruleset::classic};
  const std::vector<int> safe{0, 8, 13, 21, 26, 34, 39, 47};
  for (int cell = 0; cell < kTrackCells; ++cell) {
    const bool expected = std::find(safe.begin(), safe.end(), cell) != safe.end();
    EXPECT_EQ(LudoEngineInternals::safe(classic.build(), cell), expected) << cell;
    // A default Table does not play classic, so even the eight listed cells must come out unsafe.
    EXPECT_FALSE(LudoEngineInternals::safe(Table{}.build(), cell)) << cell;
  }
}

TEST(Board, BlockCostCountsOpposingBlocksOnUnsafeCells) {
  struct Case {
    const char* name;
    Ruleset rules;
    std::vector<int> active;
    std::vector<std::array<int, 3>> placed;  // seat, token, position
    int seat, position, cost;
  };
  const auto v = Ruleset::varnesian;
  const auto c = Ruleset::classic;
  const std::vector<int> all{0, 1, 2, 3};
  // The cost is the number of opposing tokens standing in blocks on the cell. Red at 10 and Blue
  // at 49 both stand on cell 23, so two pairs there cost 4 while one token of each costs 0. The
  // last two cases put a Red pair on cell 51: Green's position 51 is in the home lane and -1 is
  // the yard, so neither may be taken for that cell.
  const std::vector<Case> cases{
      {"blue pair on cell 12", v, all, {{2, 0, 38}, {2, 1, 38}}, 0, 12, 2},
      {"blue pair under classic", c, all, {{2, 0, 38}, {2, 1, 38}}, 0, 12, 2},
      {"cell before the pair", v, all, {{2, 0, 38}, {2, 1, 38}}, 0, 11, 0},
      {"green pair on red start", v, all, {{0, 0, 13}, {0, 1, 13}}, 1, 0, 2},
      {"start cell is safe under classic", c, all, {{0, 0, 13}, {0, 1, 13}}, 1, 0, 0},
      {"two seats one token each", v, all, {{1, 0, 10}, {2, 0, 49}}, 0, 23, 0},
      {"three red tokens", v, all, {{1, 0, 10}, {1, 1, 10}, {1, 2, 10}}, 0, 23, 3},
      {"red not active", v, {0, 2}, {{1, 0, 10}, {1, 1, 10}, {1, 2, 10}}, 0, 23, 0},
      {"two blocks on one cell",
       v,
       all,
       {{1, 0, 10}, {1, 1, 10}, {2, 0, 49}, {2, 1, 49}},
       0,
       23,
       4},
      {"own tokens never block", v, all, {{0, 0, 23}, {0, 1, 23}}, 0, 23, 0},
      {"single token", v, all, {{1, 0, 10}}, 0, 23, 0},
      {"home lane costs nothing", v, all, {{1, 0, 38}, {1, 1, 38}}, 0, 51, 0},
      {"yard costs nothing", v, all, {{1, 0, 38}, {1, 1, 38}}, 0, -1, 0},
  };
  for (const Case& k : cases) {
    Table table{.rules = k.rules, .active = k.active};
    for (const auto& [seat, token, position] : k.placed) table.place(seat, token, position);
    EXPECT_EQ(LudoEngineInternals::blockCost(table.build(), k.seat, k.position), k.cost) << k.name;
  }
}

}  // namespace
}  // namespace ludo

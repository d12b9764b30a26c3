/*
 * Drives the engine and the player records with counts at or next to their largest value and
 * checks that they stop there instead of wrapping. The states come straight from Table, which lets
 * a test set counts that reading a document would refuse.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ludo_core/errors.h"
#include "ludo_core/player_stats.h"
#include "test_states.h"

// Counts at the edge of their type: a state or record built at its limit goes on without
// overflowing (the sanitizer build turns any overflow into a failure).
namespace ludo {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// Green captures Red's lone token at 6 with a 4.
Table captureTable() {
  // Red's 45 is cell 45 + 13 - 52 = 6, which Green reaches from 2 with the 4.
  Table table;
  table.place(0, 0, 2).place(1, 0, 45).bank({4});
  table.extras.canRoll = false;
  return table;
}

TEST(Limits, RevisionAndTalliesStopAtTheirLimit) {
  struct Case {
    int revision;
    int kills;
    int deaths;
    int revisionAfter;
    int killsAfter;
    int deathsAfter;
  };
  const int tally = StateLimits::maxTally;
  // A tally already above maxTally is left as it is, not lowered to the limit. The last case stays
  // below the limits and shows the normal step of one.
  for (const Case& c : {Case{kIntMax, kIntMax, kIntMax, kIntMax, kIntMax, kIntMax},
                        Case{kIntMax - 1, tally, tally, kIntMax, tally, tally},
                        Case{5, tally - 1, tally - 1, 6, tally, tally}}) {
    Table table = captureTable();
    table.extras.revision = c.revision;
    table.extras.kills[0] = c.kills;
    table.extras.deaths[1] = c.deaths;
    const MatchState after = LudoEngine::move(table.build(), Move{0, 6, {4}, {}});
    ASSERT_EQ(after.captures().size(), 1u);
    EXPECT_EQ(after.revision(), c.revisionAfter);
    EXPECT_EQ(after.kills()[0], c.killsAfter);
    EXPECT_EQ(after.deaths()[1], c.deathsAfter);
  }
}

TEST(Limits, ARollAtTheLastRevisionKeepsIt) {
  Table table;
  table.extras.revision = kIntMax;
  table.extras.sixes = 2;
  EXPECT_EQ(LudoEngine::roll(table.build(), 6).revision(), kIntMax);
}

TEST(Limits, RecordsStopCountingAtTheLargestInt) {
  Table table = captureTable();
  table.place(0, 0, 56).place(0, 1, 56).place(0, 2, 56).place(0, 3, 56);
  table.extras.ranks = {0};
  table.extras.kills = {kIntMax, 0, 0, 0};
  table.extras.deaths = {5, 0, 0, 0};
  table.extras.finishTimes[0] = 1000;
  table.extras.elapsedMs = 1000;
  // The third count has room for two more and is given more than that, so it must stop at the
  // limit. The 1000 ms finish replaces the longest time of 10 but not the shortest of 5.
  const PlayerStats full{kIntMax, kIntMax, kIntMax - 2, kIntMax, 10, 5};
  const PlayerStats next = full.record(table.build(), 0);
  EXPECT_EQ(next, (PlayerStats{kIntMax, kIntMax, kIntMax, kIntMax, 1000, 5}));
}

TEST(Limits, RecordsRefuseNegativeCounts) {
  // The last document is one above the largest int and must be refused, not wrapped.
  for (const char* text :
       {R"({"games":-1})", R"({"wins":-2})", R"({"kills":-3})", R"({"deaths":-4})",
        R"({"longestMs":-5})", R"({"shortestMs":-6})", R"({"games":2147483648})"}) {
    EXPECT_THROW(PlayerStats::fromJson(Json::parse(text)), DocumentError) << text;
  }
}

}  // namespace
}  // namespace ludo

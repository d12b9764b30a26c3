/*
 * Checks how a player's running totals are read from JSON, written back and advanced by one match.
 * The loading tests compare either the value fromJson returns or the start of the DocumentError it
 * throws. The recording tests hand a built match and a seat to record and compare the totals it
 * returns.
 */
#include <gtest/gtest.h>

#include "ludo_core/errors.h"
#include "ludo_core/player_stats.h"
#include "test_states.h"

namespace ludo {
namespace {

// Only the winner is ranked and only the winner's slot gets a finish time. Seat 0 has 2 kills and
// 3 deaths, so swapped tallies would show up.
MatchState finishedMatch(int winner, std::int64_t elapsedMs, std::int64_t finishMs) {
  Table table;
  table.extras.ranks = {winner};
  table.extras.elapsedMs = elapsedMs;
  table.extras.finishTimes[winner] = finishMs;
  table.extras.kills = {2, 0, 0, 1};
  table.extras.deaths = {3, 1, 0, 0};
  return table.build();
}

TEST(PlayerStats, EmptyRecordReadsAndWritesNulls) {
  const auto stats = PlayerStats::fromJson(Json::object());
  EXPECT_EQ(stats, PlayerStats{});
  EXPECT_EQ(stats.toJson().dump(),
            R"({"games":0,"wins":0,"kills":0,"deaths":0,"longestMs":0,"shortestMs":null})");
}

TEST(PlayerStats, JsonRoundTrip) {
  const PlayerStats stats{7, 3, 11, 9, 600000, 120000};
  EXPECT_EQ(PlayerStats::fromJson(Json::parse(stats.toJson().dump())), stats);
  // A null count reads like a missing one: games becomes 0 and shortestMs stays empty.
  EXPECT_EQ(PlayerStats::fromJson(Json::parse(R"({"games":null,"kills":2})")),
            (PlayerStats{0, 0, 2, 0, 0, std::nullopt}));
}

// What `record` can never write: a win without its game, a time beyond any saved match's.
TEST(PlayerStats, RefusesARecordPlayNeverWrites) {
  const std::string longest = std::to_string(StateLimits::maxElapsedMs);
  // One past the limit is refused, while the limit itself must load, as the last row shows.
  const std::string beyond = std::to_string(StateLimits::maxElapsedMs + 1);
  struct Case {
    std::string text;
    const char* named;  // empty when the record loads
  };
  const std::vector<Case> cases{
      {R"({"games":1,"wins":2147483647})", "\"wins\" is 2147483647, more than the 1 games"},
      {R"({"wins":1})", "\"wins\" is 1, more than the 0 games"},
      {R"({"games":3,"wins":4,"kills":9})", "\"wins\""},
      {R"({"games":2,"wins":1,"longestMs":9223372036854775807})", "\"longestMs\""},
      {R"({"games":2,"wins":1,"longestMs":)" + beyond + "}", "\"longestMs\""},
      {R"({"games":2,"wins":1,"shortestMs":)" + beyond + "}", "\"shortestMs\""},
      {R"({"games":2147483647,"wins":2147483647})", ""},
      {R"({"games":2,"wins":1,"longestMs":)" + longest + R"(,"shortestMs":)" + longest + "}", ""},
  };
  for (const Case& c : cases) {
    const std::string named = c.named;
    if (named.empty()) {
      EXPECT_NO_THROW(PlayerStats::fromJson(Json::parse(c.text))) << c.text;
      continue;
    }
    try {
      PlayerStats::fromJson(Json::parse(c.text));
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const DocumentError& error) {
      // rfind with position 0 matches only at the start, so the message has to open with the
      // refused field.
      EXPECT_EQ(std::string(error.what()).rfind(named, 0), 0u) << c.text << ": " << error.what();
    }
  }
}

TEST(PlayerStats, WrongTypesFail) {
  for (const char* text : {R"({"games":"3"})", R"({"wins":1.5})", R"({"longestMs":true})",
                           R"({"shortestMs":"soon"})", R"([])"}) {
    EXPECT_THROW(PlayerStats::fromJson(Json::parse(text)), DocumentError) << text;
  }
}

TEST(PlayerStats, RecordsALoss) {
  // The match's 90000 ms counts as the longest even for the loser, but the winner's 80000 ms
  // finish leaves shortestMs empty.
  const auto stats = PlayerStats{}.record(finishedMatch(1, 90000, 80000), 0);
  EXPECT_EQ(stats, (PlayerStats{1, 0, 2, 3, 90000, std::nullopt}));
}

TEST(PlayerStats, ShortestWinKeepsTheFastest) {
  struct Case {
    std::optional<std::int64_t> before, after;
  };
  // The winner's finish time of 60000 competes here, not the 65000 ms the match lasted: it beats
  // 75000, loses to 50000 and fills an empty record.
  for (const Case& c : {Case{75000, 60000}, Case{50000, 50000}, Case{std::nullopt, 60000}}) {
    const PlayerStats before{4, 1, 0, 0, 100000, c.before};
    const auto stats = before.record(finishedMatch(0, 65000, 60000), 0);
    EXPECT_EQ(stats.shortestMs, c.after);
    EXPECT_EQ(stats.wins, 2);
    EXPECT_EQ(stats.games, 5);
    EXPECT_EQ(stats.longestMs, 100000);
  }
}

TEST(PlayerStats, UnfinishedMatchCountsOnlyTallies) {
  Table table;
  table.extras.elapsedMs = 999999;
  table.extras.kills = {1, 0, 0, 0};
  const PlayerStats before{2, 1, 0, 0, 5000, 4000};
  // The game count rises from 2 to 3 and the kill is added, but 999999 ms does not replace the
  // longest time of 5000 because nobody has won.
  const auto stats = before.record(table.build(), 0);
  EXPECT_EQ(stats, (PlayerStats{3, 1, 1, 0, 5000, 4000}));
  EXPECT_EQ(before.games, 2);  // the receiver is unchanged
}

}  // namespace
}  // namespace ludo

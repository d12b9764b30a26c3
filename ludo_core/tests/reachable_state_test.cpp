// A saved match holds only what play can reach. Each row is one change to a fresh two-seat
// match (Green, the player, against Blue, a computer): the places and flags play never gives
// are refused with a message naming the entry, and their nearest neighbours that play does give
// still load.
#include <gtest/gtest.h>

#include <functional>

#include "ludo_core/errors.h"
#include "test_states.h"

namespace ludo {
namespace {

Json freshMatch(Ruleset rules) {
  return MatchState::newGame({0, 2}, "Ada", 0, rules, {false, false, true, false}).toJson();
}

struct Row {
  const char* what;
  Ruleset rules;
  std::function<void(Json&)> change;
  const char* named;    // the entry the message names; empty when the document loads
  const char* problem;  // words of the message
};

const std::vector<Row>& rows() {
  static const std::vector<Row> table{
      // Two seats on one cell: the token that landed there second captured the first, unless
      // the cell is safe, and only the classic rules have safe cells.
      {"two seats on a plain cell", Ruleset::varnesian,
       [](Json& j) { j["tokens"][0][1] = 12, j["tokens"][2][3] = 38; }, "\"tokens[2][3]\"",
       "shares track cell 12 with \"tokens[0][1]\""},
      {"two seats on a plain cell", Ruleset::classic,
       [](Json& j) { j["tokens"][0][1] = 12, j["tokens"][2][3] = 38; }, "\"tokens[2][3]\"",
       "shares track cell 12"},
      {"two seats on a start cell", Ruleset::varnesian,
       [](Json& j) { j["tokens"][0][0] = 0, j["tokens"][2][0] = 26; }, "\"tokens[2][0]\"",
       "shares track cell 0"},
      {"two seats on a start cell", Ruleset::classic,
       [](Json& j) { j["tokens"][0][0] = 0, j["tokens"][2][0] = 26; }, "", ""},
      {"two seats on a star cell", Ruleset::classic,
       [](Json& j) { j["tokens"][0][2] = 34, j["tokens"][2][1] = 8, j["tokens"][2][2] = 8; }, "",
       ""},
      {"a block of one seat", Ruleset::varnesian,
       [](Json& j) { j["tokens"][2][0] = 38, j["tokens"][2][1] = 38, j["tokens"][0][0] = 11; }, "",
       ""},
      {"a block of one seat", Ruleset::classic,
       [](Json& j) { j["tokens"][2][0] = 38, j["tokens"][2][1] = 38, j["tokens"][0][0] = 11; }, "",
       ""},
      // Four sixes retire a token only under varnesian.
      {"a retired token", Ruleset::classic, [](Json& j) { j["tokens"][0][3] = 57; },
       "\"tokens[0][3]\"", "is 57"},
      {"a retired token", Ruleset::varnesian, [](Json& j) { j["tokens"][0][3] = 57; }, "", ""},
      // Seats not in play never move; their computer flags are whatever the set-up left.
      {"a token of a seat not in play on the track", Ruleset::varnesian,
       [](Json& j) { j["tokens"][1][2] = 5; }, "\"tokens[1][2]\"", "seat 1 is not in play"},
      {"a token of a seat not in play at home", Ruleset::classic,
       [](Json& j) { j["tokens"][3][0] = 56; }, "\"tokens[3][0]\"", "seat 3 is not in play"},
      {"seats not in play flagged as computers", Ruleset::varnesian,
       [](Json& j) {
         j["bots"] = {false, true, true, true};
       },
       "", ""},
      // The player's own seat is the player's.
      {"the player's seat a computer", Ruleset::varnesian, [](Json& j) { j["bots"][0] = true; },
       "\"bots[0]\"", "player's own seat"},
      {"every seat a computer", Ruleset::classic,
       [](Json& j) {
         j["bots"] = {true, true, true, true};
       },
       "\"bots[0]\"", "player's own seat"},
      {"the player on another seat, a computer", Ruleset::varnesian,
       [](Json& j) { j["playerColor"] = 2, j["turn"] = 2; }, "\"bots[2]\"", "player's own seat"},
      {"the player on another seat", Ruleset::varnesian,
       [](Json& j) {
         j["playerColor"] = 2, j["turn"] = 2, j["bots"] = {true, false, false, true};
       },
       "", ""},
  };
  return table;
}

TEST(ReachableState, RefusesWhatPlayNeverReachesAndNamesIt) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(std::string(row.what) + " under " + std::string(name(row.rules)));
    Json json = freshMatch(row.rules);
    row.change(json);
    const std::string named = row.named;
    if (named.empty()) {
      EXPECT_NO_THROW(MatchState::fromJson(json));
      continue;
    }
    try {
      MatchState::fromJson(json);
      ADD_FAILURE() << "accepted";
    } catch (const DocumentError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.rfind(named, 0), 0u) << message;
      EXPECT_NE(message.find(row.problem), std::string::npos) << message;
    }
  }
}

// The refusals look only at the state, never at how it was written: the same places reached by
// the engine itself read back.
TEST(ReachableState, PlacesTheEngineMakesStillLoad) {
  // Classic: Green lands on Blue's token on the star cell 8 and both stay.
  Table classic{.rules = Ruleset::classic, .active = {0, 2}};
  classic.place(0, 0, 5).place(2, 0, 34).bank({3});
  classic.extras.canRoll = false;
  const MatchState shared = LudoEngine::move(classic.build(), Move{0, 8, {3}, {}});
  ASSERT_EQ(sharedCell(0, shared.tokens()[0][0]), sharedCell(2, shared.tokens()[2][0]));
  EXPECT_EQ(MatchState::fromJson(shared.toJson()), shared.copy({.advanceRevision = false}));

  // Varnesian: the same landing captures, and a fourth six retires a yard token.
  Table varnesian = classic;
  varnesian.rules = Ruleset::varnesian;
  const MatchState captured = LudoEngine::move(varnesian.build(), Move{0, 8, {3}, {}});
  EXPECT_EQ(captured.tokens()[2][0], kYard);
  EXPECT_EQ(MatchState::fromJson(captured.toJson()), captured.copy({.advanceRevision = false}));
  Table sixes{.rules = Ruleset::varnesian, .active = {0, 2}};
  sixes.extras.sixes = 3;
  const MatchState retired = LudoEngine::roll(sixes.build(), 6);
  ASSERT_EQ(retired.tokens()[0][0], kRetired);
  EXPECT_EQ(MatchState::fromJson(retired.toJson()), retired.copy({.advanceRevision = false}));
}

}  // namespace
}  // namespace ludo

/*
 * Checks the JSON form of a match: what is written, what survives a round trip, which gaps take
 * defaults and which documents are refused. Most tests start from richState, write it out, change
 * some keys and read it back. Refusals must be a DocumentError, and most tests also look for the
 * offending key in its message, so the order in which the reader checks things matters as well.
 */
#include <gtest/gtest.h>

#include "ludo_core/errors.h"
#include "test_states.h"

namespace ludo {
namespace {

// Sets most fields away from their defaults, so that a field lost on the way shows up. It must
// itself be a valid document, because the rejection tests change one key and blame the failure on
// that key. Hence seat 1 is ranked with its four tokens home, and seat 3, which has the turn, is
// among the active seats. The elapsed time does not fit in 32 bits.
MatchState richState() {
  Table table{.rules = Ruleset::classic, .difficulty = Difficulty::hard, .active = {3, 1, 0}};
  table.bots = {false, true, false, true};
  table.place(0, 0, 12).place(0, 1, 56).place(3, 3, 51);
  for (int token = 0; token < 4; ++token) table.place(1, token, 56);
  table.turn = 3;
  table.extras = {.bank = {6, 6, 2},
                  .ranks = {1},
                  .kills = {1, 0, 2, 0},
                  .deaths = {0, 3, 0, 0},
                  .finishTimes = {std::nullopt, 123456, std::nullopt, std::nullopt},
                  .sixes = 2,
                  .lastDie = 2,
                  .canRoll = false,
                  .revision = 41,
                  .elapsedMs = 9876543210LL,
                  .message = "Red wins!"};
  return table.build();
}

TEST(MatchStateJson, WritesEveryKeyInOrder) {
  const auto state =
      MatchState::newGame({0, 2}, "Ada", 0, Ruleset::classic, {false, false, true, false});
  // Comparing the text checks key order as well as values, and shows that captures are not
  // written.
  EXPECT_EQ(state.toJson().dump(),
            R"({"schema":2,"active":[0,2],"playerColor":0,"rules":"classic",)"
            R"("difficulty":"medium","names":["Ada","Player 2","Blue Bot","Player 4"],)"
            R"("bots":[false,false,true,false],)"
            R"("tokens":[[-1,-1,-1,-1],[-1,-1,-1,-1],[-1,-1,-1,-1],[-1,-1,-1,-1]],)"
            R"("bank":[],"ranks":[],"kills":[0,0,0,0],"deaths":[0,0,0,0],)"
            R"("finishTimes":[null,null,null,null],"turn":0,"sixes":0,"lastDie":1,)"
            R"("canRoll":true,"revision":0,"elapsedMs":0,)"
            R"("message":"Roll a six to enter the board."})");
}

TEST(MatchStateJson, RoundTripKeepsEverythingButCaptures) {
  const auto state =
      richState().copy({.captures = std::vector<Capture>{{2, 1}}, .advanceRevision = false});
  const auto back = MatchState::fromJson(state.toJson());
  EXPECT_TRUE(back.captures().empty());
  // This copy drops the captures and keeps the revision, which is just what reading back should
  // give.
  EXPECT_EQ(back, state.copy({.advanceRevision = false}));
  // Through text as well, as the local store keeps it.
  EXPECT_EQ(MatchState::fromJson(Json::parse(state.toJson().dump())), back);
}

TEST(MatchStateJson, MissingSeatsAndProfileTakeDefaults) {
  Json json = richState().toJson();
  json.erase("active");
  json["playerColor"] = nullptr;
  json["schema"] = "whatever";  // never read
  json["extra"] = {1, 2, 3};    // unknown keys are ignored
  const auto state = MatchState::fromJson(json);
  // A missing list means four seats, not the three that richState had.
  EXPECT_EQ(state.active(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(state.playerColor(), 0);
  EXPECT_EQ(state.rules(), Ruleset::classic);
  EXPECT_EQ(state.difficulty(), Difficulty::hard);
}

TEST(MatchStateJson, RejectsBrokenDocuments) {
  struct Case {
    const char* key;    // top-level key to change
    Json value;         // replacement; a discarded value erases the key
    const char* named;  // what the message must name
  };
  const Json erase = Json::value_t::discarded;
  // A row of four tokens on their start cell, valid in itself, so that a tokens case fails only
  // for the row it means to break.
  const Json four = {0, 0, 0, 0};
  // Some values break several rules at once, and the expected name settles which check speaks
  // first. Seats 0 and 4 as the active list also leave turn 3 unseated, yet active[1] must be
  // named; a token at 58 also leaves ranked seat 1 unfinished, yet tokens[1][1] must be named.
  // Turn 2 and playerColor 2 are valid seats but not among the active 3, 1, 0. A revision of
  // 2147483647 fits an int and is still refused, since the next step could not add to it.
  const std::vector<Case> cases{
      // missing keys, wrong types and enum names
      {"sixes", erase, "\"sixes\""},
      {"rules", erase, "\"rules\""},
      {"rules", "Classic", "\"rules\""},
      {"rules", 1, "\"rules\""},
      {"difficulty", "expert", "\"difficulty\""},
      {"names", erase, "\"names\""},
      {"message", 5, "\"message\""},
      {"canRoll", 1, "\"canRoll\""},
      {"turn", "0", "\"turn\""},
      {"turn", 1.5, "\"turn\""},
      {"elapsedMs", nullptr, "\"elapsedMs\""},
      {"active", "0,1", "\"active\""},
      {"active", {0, "1"}, "\"active[1]\""},
      {"bots", {false, 0, false, false}, "\"bots[1]\""},
      {"finishTimes", {nullptr, "5", nullptr, nullptr}, "\"finishTimes[1]\""},
      {"revision", 3000000000LL, "\"revision\""},
      {"elapsedMs", 18446744073709551615ULL, "\"elapsedMs\""},
      // lengths the engine indexes by seat or token
      {"names", {"a", "b", "c"}, "\"names\""},
      {"bots", {false, false, false, false, false}, "\"bots\""},
      {"tokens", {four, four, four}, "\"tokens\""},
      {"tokens", {four, four, {0, 0, 0}, four}, "\"tokens[2]\""},
      {"kills", {0, 0, 0}, "\"kills\""},
      {"deaths", Json::array(), "\"deaths\""},
      {"finishTimes", {nullptr, nullptr}, "\"finishTimes\""},
      // seats, positions and dice the engine would index or loop on
      {"active", Json::array(), "\"active\""},
      {"active", {0, 4}, "\"active[1]\""},
      {"active", {-1, 2}, "\"active[0]\""},
      {"playerColor", 4, "\"playerColor\""},
      {"turn", -1, "\"turn\""},
      {"turn", 4, "\"turn\""},
      {"ranks", {5}, "\"ranks[0]\""},
      {"tokens", {four, {0, 58, 0, 0}, four, four}, "\"tokens[1][1]\""},
      {"tokens", {four, four, four, {0, 0, 0, -2}}, "\"tokens[3][3]\""},
      {"bank", {6, 0}, "\"bank[1]\""},
      {"bank", {7}, "\"bank[0]\""},
      {"lastDie", 0, "\"lastDie\""},
      {"lastDie", 7, "\"lastDie\""},
      // set-ups no match is played with
      {"active", {3, 1, 3}, "\"active[2]\""},
      {"active", {1}, "\"active\""},
      {"turn", 2, "\"turn\""},
      {"playerColor", 2, "\"playerColor\""},
      {"ranks", {1, 1}, "\"ranks[1]\""},
      {"ranks", {0}, "\"ranks[0]\""},  // seat 0 still has tokens on the way
      {"ranks", {2}, "\"ranks[0]\""},  // not in play
      // counts play never reaches, which the next step would overflow
      {"sixes", 3, "\"sixes\""},  // the third six under classic passes the turn
      {"sixes", -1, "\"sixes\""},
      {"sixes", 2147483647, "\"sixes\""},
      {"revision", 2147483647, "\"revision\""},
      {"revision", -1, "\"revision\""},
      {"kills", {2147483647, 0, 0, 0}, "\"kills[0]\""},
      {"deaths", {0, -1, 0, 0}, "\"deaths[1]\""},
      {"elapsedMs", 9223372036854775807LL, "\"elapsedMs\""},
      {"elapsedMs", -5, "\"elapsedMs\""},
      {"finishTimes", {nullptr, -1, nullptr, nullptr}, "\"finishTimes[1]\""},
      {"bank", Json(std::vector<int>(13, 6)), "\"bank\""},
  };
  for (const Case& c : cases) {
    // A fresh document for each case, so that one change does not carry over to the next.
    Json json = richState().toJson();
    if (c.value.is_discarded()) {
      json.erase(c.key);
    } else {
      json[c.key] = c.value;
    }
    // EXPECT_THROW would not give access to the message, so the exception is caught by hand and a
    // normal return is reported as a failure.
    try {
      MatchState::fromJson(json);
      ADD_FAILURE() << c.key << " = " << c.value.dump() << " was accepted";
    } catch (const DocumentError& error) {
      // The expected names include their quotes, so "active" does not match a message about
      // "active[1]".
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
          << c.key << ": " << error.what();
    }
  }
}

TEST(MatchStateJson, AcceptsTheEdgesOfEveryRange) {
  Json json = richState().toJson();
  json["tokens"] = {{-1, 0, 50, 55}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {56, 56, 56, 56}};
  json["bank"] = std::vector<int>(StateLimits::maxBank(Ruleset::classic), 1);
  json["lastDie"] = 6;
  json["active"] = {3, 0};
  // Seat 3 has its four tokens home, which a rank requires. The rank also ends the match, so it
  // may hold the turn although no roll is due and it has nothing to move.
  json["ranks"] = {3};
  json["turn"] = 3;
  json["playerColor"] = 0;
  json["sixes"] = StateLimits::maxSixes(Ruleset::classic);
  json["revision"] = StateLimits::maxRevision;
  json["elapsedMs"] = StateLimits::maxElapsedMs;
  json["kills"] = {StateLimits::maxTally, 0, 0, 0};
  // Both ends of the time range are accepted, and 0 is a finish time, distinct from null.
  json["finishTimes"] = {0, nullptr, nullptr, StateLimits::maxElapsedMs};
  const auto state = MatchState::fromJson(json);
  EXPECT_EQ(state.tokens()[0], (std::array<int, 4>{-1, 0, 50, 55}));
  EXPECT_EQ(state.tokens()[3][0], 56);
  EXPECT_EQ(state.active(), (std::vector<int>{3, 0}));
  EXPECT_EQ(state.bank().size(), 12u);
  EXPECT_EQ(state.revision(), StateLimits::maxRevision);

  // The same document goes on under the other rules, with the limits that depend on the ruleset
  // set anew.
  json["rules"] = "varnesian";
  json["bank"] = std::vector<int>(StateLimits::maxBank(Ruleset::varnesian), 6);
  json["sixes"] = StateLimits::maxSixes(Ruleset::varnesian);
  json["tokens"][3] = {57, 57, 57, 57};  // retired by four sixes, which only varnesian has
  const auto retired = MatchState::fromJson(json);
  EXPECT_EQ(retired.sixes(), 3);
  EXPECT_EQ(retired.tokens()[3][0], 57);
  // One die above the limit is enough for a refusal, so the size accepted before was the largest.
  json["bank"].push_back(6);
  EXPECT_THROW(MatchState::fromJson(json), DocumentError);
}

// A match that is not over always has something to do: a roll due or a banked die that moves
// a token. One with neither would wait for ever.
TEST(MatchStateJson, RejectsAMatchThatCanNeitherRollNorMove) {
  struct Case {
    std::vector<int> bank;
    bool canRoll;
    bool accepted;
  };
  const std::vector<Case> cases{
      {{}, false, false},      // nothing banked, no roll due
      {{6, 6}, false, false},  // seat 3 is to act: its last token at 51 would overshoot home
      {{6, 5}, false, true},   // 51 + 5 reaches home
      {{}, true, true},        // a roll is due
  };
  for (const Case& c : cases) {
    Json json = richState().toJson();
    // richState has a ranked seat, which would end the match and lift the rule under test.
    json["ranks"] = Json::array();
    // One token five steps from home makes the bank decide: a 5 fits exactly, a 6 goes one too
    // far.
    json["tokens"][3] = {51, 56, 56, 56};
    json["bank"] = c.bank;
    json["canRoll"] = c.canRoll;
    json["sixes"] = 0;
    if (c.accepted) {
      EXPECT_NO_THROW(MatchState::fromJson(json)) << Json(c.bank).dump();
    } else {
      try {
        MatchState::fromJson(json);
        ADD_FAILURE() << Json(c.bank).dump() << " was accepted";
      } catch (const DocumentError& error) {
        // The message names canRoll even when the bank holds dice, because the fault lies in the
        // two together.
        EXPECT_NE(std::string(error.what()).find("\"canRoll\""), std::string::npos) << error.what();
      }
    }
  }
}

TEST(MatchStateJson, RejectsAnythingButAnObject) {
  // An array and a plain string are valid JSON, so it is the reader and not the parser that must
  // refuse them.
  EXPECT_THROW(MatchState::fromJson(Json::array()), DocumentError);
  EXPECT_THROW(MatchState::fromJson(Json("text")), DocumentError);
}

}  // namespace
}  // namespace ludo

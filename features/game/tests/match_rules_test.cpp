/*
 * Drives a MatchController through whole-match actions: pausing, restoring, rematches, going
 * offline and resuming. Typically a test writes a saved match, lets the controller restore it,
 * performs the action, then compares the controller's memory with the stored document, the
 * service's requests or the sound player's calls. The harness's settle runs a call to its end,
 * while launch may leave it waiting so that a second call can overlap it. Setup order matters: the
 * document must exist before restore, and a service or failing store goes in afterwards, so that
 * what is observed belongs to the action under test.
 */
#include "controller_harness.h"

#include "ludo_core/ludo_engine.h"
#include "ludo_core/player_stats.h"

#include <QFile>

#include <gtest/gtest.h>

namespace ludo::testing {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

// -1 is a token still in its yard. This grid is both the base for positions and the expected board
// of a fresh match.
constexpr TokenGrid kYards{
    {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};

// Seat 2 won at hard difficulty while seat 3 was to move; `bots` marks the computer seats.
MatchState finishedOnSeatTwo(Ruleset rules, SeatFlags bots = {true, true, false, true}) {
  // Only the names and the active seats are taken from the base; the rest is set here.
  const MatchState base = playerOnSeatTwo(rules);
  TokenGrid tokens = kYards;
  // 56 is home, so four of them match the rank given to seat 2 below. Seat 0's token on 12, the
  // turn on seat 3 and the 61 seconds played all differ from a new match, so a rematch that fails
  // to reset one of them is noticed.
  tokens[2] = {56, 56, 56, 56};
  tokens[0] = {12, -1, -1, -1};
  return MatchState(rules, Difficulty::hard, base.names(), bots, base.active(), 2, tokens, 3)
      .copy({.ranks = std::vector<int>{2}, .canRoll = false, .elapsedMs = 61'000});
}

// A store whose file sits below a plain file, so every write fails.
std::shared_ptr<LocalStore> brokenStore(ControllerHarness& harness) {
  QFile blocker(harness.folder.filePath("blocker"));
  // Opening for writing creates the file. Without it the folder in the path below could simply be
  // created, and the store would work.
  EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  return std::make_shared<LocalStore>(
      std::make_shared<PreferenceStore>(harness.folder.filePath("blocker/preferences.ini")));
}

TEST(PauseTest, ClearsTheCapturesAndSaves) {
  ControllerHarness harness;
  const MatchState base = playerOnSeatTwo(Ruleset::varnesian);
  TokenGrid tokens = kYards;
  tokens[2] = {5, -1, -1, -1};
  // The seats start 13 cells apart on a ring of 52, so two seats differ by 26: seat 2's cell 8 is
  // 8 + 26 = 34 for seat 0. Moving 5 + 3 = 8 therefore lands on this token.
  tokens[0] = {34, -1, -1, -1};  // seat 0's 34 is seat 2's 8
  harness.load(withPosition(base, tokens, 2, {3}, false));
  MatchController& controller = harness.controller();
  harness.settle(controller.move(legalMove(*controller.state(), 0, 8)));
  ASSERT_FALSE(controller.state()->captures().empty()) << "the move captured nothing";
  // Time passes between the move and the pause, but less than the 375 ms or 708 ms after which a
  // turn would go on by itself.
  harness.advance(100ms);

  controller.pause();
  EXPECT_TRUE(controller.state()->captures().empty());
  EXPECT_EQ(controller.state()->tokens()[0][0], -1) << "the capture itself stays";
  // pause is not settled and the clock does not move after it, so the save must be complete when
  // pause returns. Comparing the whole state also ties the file to what is in memory after the
  // captures were cleared.
  EXPECT_EQ(harness.document()->at("state"), controller.state()->toJson());
  EXPECT_EQ(harness.document()->at("state").at("elapsedMs"), controller.state()->elapsedMs());
}

TEST(PlayAgainTest, KeepsTheDifficultyAndGivesTheTurnToThePlayersSeat) {
  ControllerHarness harness;
  const MatchState finished = finishedOnSeatTwo(Ruleset::classic);
  // The last argument marks the match as verified. With false, playAgain builds the rematch
  // locally and needs no service.
  harness.writeDocument("match", savedMatch(finished, "1700000000000003", false));
  MatchController& controller = harness.controller();
  harness.settle(controller.restore());
  harness.advance(2ms);
  auto again = harness.settle(controller.playAgain());
  EXPECT_FALSE(again->error);

  const MatchState& fresh = *controller.state();
  EXPECT_EQ(fresh.difficulty(), Difficulty::hard);
  EXPECT_EQ(fresh.playerColor(), 2);
  // The finished match stopped on seat 3, so a turn carried over from it would show here.
  EXPECT_EQ(fresh.turn(), 2);
  EXPECT_EQ(fresh.names(), finished.names());
  EXPECT_EQ(fresh.bots(), finished.bots());
  EXPECT_EQ(fresh.tokens(), kYards);
  EXPECT_TRUE(fresh.ranks().empty());
  EXPECT_TRUE(fresh.canRoll());
  EXPECT_EQ(fresh.elapsedMs(), 0);
  // A local match takes its id from the clock in microseconds. The equality holds only while the
  // clock stands still between the start and this check.
  EXPECT_EQ(controller.id(), std::to_string(harness.clock.epochMicros()));
  EXPECT_EQ(harness.document()->at("state"), fresh.toJson());
  // The document's name is made of the rules, the difficulty and the number of human seats, here
  // one. Its list holds the finished match and not the rematch, which has no result yet.
  EXPECT_EQ(harness.document("stats.classic.hard.1")->at("ids"), Json::array({"1700000000000003"}));
}

// A failed rematch keeps the finished match and lets the player try again.
TEST(PlayAgainTest, AFailedRematchNamesWhatFailed) {
  ControllerHarness harness;
  const MatchState finished = finishedOnSeatTwo(Ruleset::varnesian);
  harness.writeDocument("match", savedMatch(finished, "m-1", true));
  MatchController& controller = harness.controller();
  harness.settle(controller.restore());
  harness.connectService();
  // A verified match asks the service for its rematch, and this answer makes that request fail.
  // The text given here must not reach the player, who gets the fixed sentence checked below.
  harness.service->answers.push_back({.failure = "The line dropped."});
  auto again = harness.settle(controller.playAgain());
  EXPECT_FALSE(again->error);
  EXPECT_EQ(controller.errorText().toStdString(),
            "Could not start the online rematch. Check your connection and try Play Again.");
  EXPECT_EQ(*controller.state(), finished);
  EXPECT_EQ(controller.id(), "m-1");
  // The flag has to drop on failure too, or Play Again would stay blocked.
  EXPECT_FALSE(controller.restarting());
  ASSERT_EQ(harness.service->requests.size(), 1u);
  EXPECT_EQ(harness.service->requests[0].path, "/match/create");
  EXPECT_EQ(harness.service->requests[0].body,
            (Json{{"rules", "varnesian"}, {"difficulty", "hard"}}));
}

// With a store that cannot write, the rematch is played all the same; only the record and the
// saves are lost, and the player is told so.
TEST(PlayAgainTest, ARematchTheStoreCannotSaveIsPlayedAllTheSame) {
  ControllerHarness harness;
  const MatchState finished = finishedOnSeatTwo(Ruleset::varnesian);
  harness.writeDocument("match", savedMatch(finished, "m-1", false));
  MatchController& controller = harness.controller();
  harness.settle(controller.restore());
  // The swap comes after restore, which needs the readable document. It takes effect because the
  // controller uses the store its provider holds at the time of the save.
  harness.container.override(storeProvider, brokenStore(harness));
  harness.advance(2ms);
  auto again = harness.settle(controller.playAgain());
  EXPECT_FALSE(again->error);
  // error and errorText are separate: a failed save sets only the notice, so the match is neither
  // paused nor stopped.
  EXPECT_FALSE(controller.error());
  EXPECT_EQ(controller.errorText(), QString::fromUtf8(MatchController::kNotSaved));
  EXPECT_EQ(controller.id(), std::to_string(harness.clock.epochMicros()));
  EXPECT_TRUE(controller.state()->ranks().empty());
  EXPECT_FALSE(controller.paused());
  EXPECT_FALSE(controller.restarting());
  EXPECT_EQ(harness.document()->at("id"), "m-1") << "nothing was written";
}

TEST(RecordTest, VerifiedMatchesAreNotRecorded) {
  ControllerHarness harness;
  const MatchState finished = finishedOnSeatTwo(Ruleset::classic);
  harness.writeDocument("match", savedMatch(finished, "v-9", true));
  MatchController& controller = harness.controller();
  harness.settle(controller.restore());
  harness.connectService();
  const MatchState rematch = playerOnSeatTwo(Ruleset::classic);
  // The service's answer supplies both the id and the state of the rematch, so the id is not drawn
  // from the clock as it is for a local match.
  harness.service->answers.push_back({.body = {{"id", "v-10"}, {"state", rematch.toJson()}}});
  harness.settle(controller.playAgain());

  EXPECT_EQ(controller.id(), "v-10");
  EXPECT_TRUE(controller.verified());
  EXPECT_FALSE(controller.error());
  for (const char* name : {"stats.classic.hard.1", "stats.classic.medium.1"}) {
    EXPECT_FALSE(harness.document(name)) << name;
  }
}

// Matches with several human seats count for the local player's seat, in the document of
// their human count.
TEST(RecordTest, SeveralHumanSeatsHaveTheirOwnDocument) {
  // A human seat is a false flag: the first row leaves seats 0 and 2, hence the suffix 2, and the
  // second leaves all four.
  const std::pair<SeatFlags, const char*> cases[] = {
      {{false, true, false, true}, "stats.classic.hard.2"},
      {{false, false, false, false}, "stats.classic.hard.4"},
  };
  for (const auto& [bots, name] : cases) {
    SCOPED_TRACE(name);
    ControllerHarness harness;
    harness.writeDocument("match",
                          savedMatch(finishedOnSeatTwo(Ruleset::classic, bots), "m-2", false));
    // Restoring a finished match is enough to record it; no further call is made.
    harness.settle(harness.controller().restore());
    ASSERT_TRUE(harness.document(name));
    EXPECT_EQ(harness.document(name)->at("ids"), Json::array({"m-2"}));
    const PlayerStats stats = PlayerStats::fromJson(harness.document(name)->at("stats"));
    EXPECT_EQ(stats.games, 1);
    // Only seat 2 is ranked, so counting seat 0, or seat 3 whose turn it was, would give no win.
    EXPECT_EQ(stats.wins, 1) << "the seat counted is not the player's";
    EXPECT_FALSE(harness.document("stats.classic.hard.1"));
  }
}

TEST(ConcurrencyTest, ContinueOfflineRefusesASecondCallWhileItSaves) {
  ControllerHarness harness;
  const MatchState state = withPosition(playerOnSeatTwo(Ruleset::classic), kYards, 2, {}, true);
  harness.writeDocument("match", savedMatch(state, "v-3", true));
  MatchController& controller = harness.controller();
  harness.settle(controller.restore());
  harness.connectService();
  harness.service->answers.push_back({});

  // The held store keeps the first call inside its save, which leaves a window for the second one.
  harness.store->hold();
  auto first = harness.launch(controller.continueOffline());
  const std::string offlineId = controller.id();
  EXPECT_FALSE(first->done);
  // An id taken from the clock would be 5000 microseconds later by now, so a second run could not
  // hide behind an equal id.
  harness.advance(5ms);
  auto second = harness.launch(controller.continueOffline());
  EXPECT_TRUE(second->done);
  EXPECT_EQ(controller.id(), offlineId);
  EXPECT_EQ(harness.service->requests.size(), 1u) << "the service was told twice";

  harness.store->release();
  harness.advance(1ms);
  EXPECT_TRUE(first->done);
  EXPECT_EQ(harness.document()->at("id"), offlineId);
  // Once it is done, continueOffline may run again.
  harness.advance(5ms);
  harness.settle(controller.continueOffline());
  // The refusal lasts only as long as the save: a later call goes through and gives the match
  // another id.
  EXPECT_NE(controller.id(), offlineId);
}

TEST(ConcurrencyTest, ResumeRefusesASecondCallWhileItWaitsForTheService) {
  ControllerHarness harness;
  const MatchState state = withPosition(playerOnSeatTwo(Ruleset::classic), kYards, 2, {}, true);
  harness.writeDocument("match", savedMatch(state, "v-4", true));
  MatchController& controller = harness.controller();
  harness.settle(controller.restore());
  harness.connectService();
  harness.service->hold = SharedResult<>();
  harness.service->answers.push_back({.body = {{"state", state.toJson()}}});

  auto first = harness.launch(controller.resume());
  // Read after the first call has started, so that any change from here on is the second call's
  // doing.
  const int epoch = controller.epoch();
  auto second = harness.launch(controller.resume());
  EXPECT_TRUE(second->done);
  EXPECT_EQ(controller.epoch(), epoch);
  EXPECT_EQ(harness.service->requests.size(), 1u);
  EXPECT_TRUE(controller.resuming());

  // The hold is emptied before it is completed, because complete continues the waiting call at
  // once and a request made from there must not wait again. That is also why first is done without
  // moving the clock.
  std::exchange(harness.service->hold, std::nullopt)->complete();
  EXPECT_TRUE(first->done);
  EXPECT_FALSE(controller.resuming());
  EXPECT_FALSE(controller.paused());
  EXPECT_FALSE(controller.error());
}

TEST(SoundTest, ResumePreparesEverySoundOnlyWhenSoundIsOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "sound on" : "sound off");
    ControllerHarness harness;
    harness.setPref("sound", on);
    harness.writeDocument("match", savedMatch(playerOnSeatTwo(Ruleset::classic), "m-5", false));
    harness.settle(harness.controller().restore());
    harness.settle(harness.controller().resume());
    // The calls cover restore as well as resume, so with sound off neither may touch the player.
    EXPECT_EQ(harness.takePlayerCalls(),
              on ? (Calls{"load roll", "load step", "load capture", "load home", "load win",
                          "load turn", "load retire"})
                 : Calls{});
  }
}

TEST(SoundTest, PauseAndANewMatchStopEverySound) {
  const Calls stopAll{"stop roll", "stop step", "stop capture", "stop home",
                      "stop win",  "stop turn", "stop retire"};
  for (const bool newMatch : {false, true}) {
    SCOPED_TRACE(newMatch ? "new match" : "pause");
    ControllerHarness harness;
    harness.writeDocument("match", savedMatch(playerOnSeatTwo(Ruleset::classic), "m-6", false));
    MatchController& controller = harness.controller();
    harness.settle(controller.restore());
    harness.settle(controller.resume());
    // Drops the loads made by resume, so that only the calls of the action below are compared.
    harness.takePlayerCalls();
    if (newMatch) {
      // Both active seats, 1 and 2, are human, so no computer turn adds calls of its own. The
      // exact comparison also shows that starting does not load the sounds again.
      harness.settle(controller.start(Difficulty::medium, "Cleo", false, Ruleset::classic,
                                      {{1, 2}, 2, {true, false, false, false}}));
    } else {
      controller.pause();
    }
    EXPECT_EQ(harness.takePlayerCalls(), stopAll);
  }
}

}  // namespace
}  // namespace ludo::testing

/*
 * Puts a verified match through its life against a scripted service: a test queues an answer, runs
 * one controller call or lets a timer fire, then checks the request sent, the state shown and
 * sometimes the saved document. The answer has to be queued before the step that asks for it.
 * Tests of a running match call begin() first, which leaves the request list empty, so a later
 * count of one belongs to the tested step alone. Served states differ from the local ones, which
 * shows whose state won.
 */
#include "controller_harness.h"

#include "ludo_core/ludo_engine.h"

#include <gtest/gtest.h>

namespace ludo::testing {
namespace {

using namespace std::chrono_literals;

// Indexed by seat, then token: the move test below sets tokens[2][1] from -1 to 0 to bring out
// token 1 of seat 2.
constexpr TokenGrid kYards{
    {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
constexpr const char* kExpired =
    "Bad state: This verified match expired. You may continue offline.";

// A verified match of the player on seat 2, restored and resumed through the scripted service.
class VerifiedPlayTest : public ::testing::Test {
 protected:
  // The order matters: the document must exist before restore() reads it, and the resume answer
  // must be queued before resume() asks for it. That answer repeats the saved state, so the match
  // starts out unchanged, and the requests made so far are then forgotten.
  void begin(const MatchState& state, const std::string& id = "v-21") {
    harness.writeDocument("match", savedMatch(state, id, true));
    harness.connectService();
    harness.settle(controller().restore());
    harness.service->answers.push_back({.body = {{"state", state.toJson()}}});
    harness.settle(controller().resume());
    harness.service->requests.clear();
  }

  MatchController& controller() { return harness.controller(); }
  // Calling back() on an empty list is undefined, so the tests assert the number of requests
  // before they come here.
  const FakeService::Request& lastRequest() { return harness.service->requests.back(); }

  ControllerHarness harness;
  const MatchState classic = playerOnSeatTwo(Ruleset::classic);
};

TEST_F(VerifiedPlayTest, StartTakesTheMatchTheServiceCreated) {
  harness.connectService();
  const MatchState served = withPosition(classic, kYards, 2, {}, true).copy({.elapsedMs = 4'000});
  harness.service->answers.push_back({.body = {{"id", "v-1"}, {"state", served.toJson()}}});
  auto started =
      harness.settle(controller().start(Difficulty::hard, "Cleo", true, Ruleset::classic, {}));
  EXPECT_FALSE(started->error);

  ASSERT_EQ(harness.service->requests.size(), 1u);
  EXPECT_EQ(lastRequest().path, "/match/create");
  // Comparing the dumped text fixes the order of the keys as well as their values, and shows that
  // the player's name is not sent.
  EXPECT_EQ(lastRequest().body.dump(), R"({"rules":"classic","difficulty":"hard"})");
  EXPECT_EQ(controller().id(), "v-1");
  EXPECT_TRUE(controller().verified());
  EXPECT_EQ(*controller().state(), served);
  EXPECT_EQ(*harness.document(),
            (Json{{"id", "v-1"}, {"state", served.toJson()}, {"verified", true}}));
}

TEST_F(VerifiedPlayTest, AnAnswerWithoutAnIdOrStateStartsNothing) {
  harness.connectService();
  const Json state = classic.toJson();
  // In turn: no id, an id that is a number, no state, and a state that is a string. One controller
  // takes all four, so a refused start must leave nothing behind that the next round would find.
  const Json answers[] = {Json{{"state", state}}, Json{{"id", 5}, {"state", state}},
                          Json{{"id", "v-2"}}, Json{{"id", "v-2"}, {"state", "later"}}};
  for (const Json& answer : answers) {
    SCOPED_TRACE(answer.dump());
    harness.service->answers.push_back({.body = answer});
    auto started =
        harness.settle(controller().start(Difficulty::medium, "Cleo", true, Ruleset::classic, {}));
    EXPECT_TRUE(started->error);
    EXPECT_FALSE(controller().state());
    EXPECT_FALSE(harness.document());
  }
}

TEST_F(VerifiedPlayTest, ARollIsSentAndTheServicesStateShown) {
  const MatchState before = withPosition(classic, kYards, 2, {}, true).copy({.elapsedMs = 9'000});
  begin(before);
  const MatchState served =
      withPosition(before, kYards, 2, {6}, false, 1).copy({.lastDie = 6, .elapsedMs = 9'500});
  harness.service->answers.push_back({.body = {{"state", served.toJson()}}});
  // launch() hands back a step that is still running, where settle() would finish it, so the time
  // before the request goes out can be looked at.
  auto step = harness.launch(controller().roll());
  EXPECT_TRUE(controller().rolling());
  EXPECT_TRUE(harness.service->requests.empty()) << "asked before the die tumbled";
  harness.advance(660ms);

  ASSERT_EQ(harness.service->requests.size(), 1u);
  EXPECT_EQ(lastRequest().path, "/match/action");
  // The command id joins match id, revision, action and move key. At revision 12 it would be
  // "v-21:12:roll:", ending in a colon because a roll has no move key.
  const std::string revision = std::to_string(before.revision());
  EXPECT_EQ(lastRequest().body.dump(), R"({"id":"v-21","revision":)" + revision +
                                           R"(,"commandId":"v-21:)" + revision +
                                           R"(:roll:","action":"roll","move":null})");
  harness.advance(3s);
  EXPECT_TRUE(step->done);
  EXPECT_EQ(*controller().state(), served) << "a verified state is not stamped with local time";
  EXPECT_EQ(harness.rollsDrawn, 0) << "the local die decided a verified roll";
  EXPECT_EQ(harness.document()->at("state"), served.toJson());
  EXPECT_TRUE(harness.document()->at("verified"));
}

TEST_F(VerifiedPlayTest, AMoveCarriesItsKeyAndObject) {
  const MatchState before = withPosition(classic, kYards, 2, {6}, false, 1);
  begin(before);
  const Move move = legalMove(before, 1, 0);
  TokenGrid tokens = kYards;
  // The served state has the move already played: token 1 of seat 2 stands on 0 and the six is
  // used up.
  tokens[2][1] = 0;
  harness.service->answers.push_back(
      {.body = {{"state", withPosition(before, tokens, 2, {}, true, 1).toJson()}}});
  harness.settle(controller().move(move));

  ASSERT_EQ(harness.service->requests.size(), 1u);
  // The roll test pins the whole body, so only the fields that differ for a move are looked at
  // here. The move goes out twice, as a key within the command id and as a full object.
  const Json& body = lastRequest().body;
  EXPECT_EQ(body.at("commandId"),
            "v-21:" + std::to_string(before.revision()) + ":move:" + move.key());
  EXPECT_EQ(body.at("action"), "move");
  EXPECT_EQ(body.at("move"), move.toJson());
  EXPECT_EQ(controller().state()->tokens()[2][1], 0);
  EXPECT_FALSE(controller().error());
}

// The service plays a computer seat's whole turn; the die tumbles when that seat has no move.
TEST_F(VerifiedPlayTest, AComputerSeatsTurnIsTheServicesBot) {
  // Seat 3 belongs to a computer, so the test makes no call: the controller's own timer has to
  // start the turn.
  const MatchState before = withPosition(classic, kYards, 3, {}, true);
  begin(before);
  harness.service->answers.push_back(
      {.body = {{"state", withPosition(before, kYards, 2, {}, true).toJson()}}});
  // The two advances pin the delay to the millisecond: still idle at 707 ms, busy and rolling at
  // 708 ms.
  harness.advance(707ms);
  EXPECT_FALSE(controller().busy());
  harness.advance(1ms);
  EXPECT_TRUE(controller().busy());
  EXPECT_TRUE(controller().rolling());
  // Long enough for the tumble and the answer. The answer gives the turn to seat 2, the player's,
  // so no second bot request follows.
  harness.advance(5s);

  ASSERT_EQ(harness.service->requests.size(), 1u);
  EXPECT_EQ(lastRequest().body.at("action"), "bot");
  EXPECT_EQ(lastRequest().body.at("move"), nullptr);
  EXPECT_EQ(controller().state()->turn(), 2);
  EXPECT_EQ(harness.rollsDrawn, 0);
}

TEST_F(VerifiedPlayTest, AnExpiredMatchShowsTheServicesStateAndPauses) {
  const MatchState before = withPosition(classic, kYards, 2, {}, true);
  begin(before);
  // The turn goes to seat 3, a computer's, on purpose: were the match not paused, the bot timer
  // would fire within the 5 s below and send a second request.
  const MatchState served = withPosition(before, kYards, 3, {}, true);
  harness.service->answers.push_back({.body = {{"state", served.toJson()}, {"abandoned", true}}});
  auto step = harness.settle(controller().roll());
  // Expiry is not a failure of the step: the task ends normally and the message arrives through
  // errorText().
  EXPECT_FALSE(step->error);
  EXPECT_EQ(controller().errorText().toStdString(), kExpired);
  EXPECT_TRUE(controller().paused());
  EXPECT_FALSE(controller().busy());
  EXPECT_EQ(*controller().state(), served);
  harness.advance(5s);
  EXPECT_EQ(harness.service->requests.size(), 1u) << "a timer acted on the expired match";
}

TEST_F(VerifiedPlayTest, AFailedRequestPausesWithItsText) {
  begin(withPosition(classic, kYards, 2, {}, true));
  // The failure text is shown word for word, unlike a failed resume, which replaces it with a
  // fixed message.
  harness.service->answers.push_back({.failure = "The line dropped."});
  harness.settle(controller().roll());
  EXPECT_EQ(controller().errorText(), QStringLiteral("The line dropped."));
  EXPECT_TRUE(controller().paused());
}

TEST_F(VerifiedPlayTest, ResumeFetchesTheMatch) {
  const MatchState saved = withPosition(classic, kYards, 2, {}, true);
  begin(saved);
  controller().pause();
  // The saved state has seat 2 to play and the served one seat 3, so the comparison below fails if
  // the local copy is kept.
  const MatchState served = withPosition(saved, kYards, 3, {}, true);
  harness.service->answers.push_back({.body = {{"state", served.toJson()}}});
  harness.settle(controller().resume());

  ASSERT_EQ(harness.service->requests.size(), 1u);
  EXPECT_EQ(lastRequest().path, "/match/get");
  EXPECT_EQ(lastRequest().body, (Json{{"id", "v-21"}}));
  EXPECT_EQ(controller().state()->toJson(), served.toJson());
  EXPECT_FALSE(controller().paused());
  EXPECT_FALSE(controller().error());
}

TEST_F(VerifiedPlayTest, ResumeOfAnExpiredOrUnreachableMatchStaysPaused) {
  // An abandoned match answered to a resume keeps the shown state, whereas the same flag answered
  // to a roll brings in the served one. Both answers here lead to the same message.
  const FakeService::Answer answers[] = {
      {.body = {{"abandoned", true}, {"state", classic.toJson()}}},
      {.failure = "The line dropped."},
  };
  const MatchState saved = withPosition(classic, kYards, 2, {}, true);
  begin(saved);
  for (const FakeService::Answer& answer : answers) {
    controller().pause();
    // Holds on to the state from before the resume, so that it can still be compared if the
    // controller publishes another.
    const MatchController::StatePtr shown = controller().state();
    harness.service->answers.push_back(answer);
    harness.settle(controller().resume());
    EXPECT_EQ(controller().errorText(),
              QStringLiteral(
                  "Online game unavailable. Retry Resume or continue offline without rankings."));
    EXPECT_TRUE(controller().paused());
    EXPECT_FALSE(controller().resuming());
    EXPECT_EQ(*controller().state(), *shown);
  }
}

// A resume whose answer comes after the match was paused again changes nothing.
TEST_F(VerifiedPlayTest, ALateResumeAnswerIsDropped) {
  const MatchState saved = withPosition(classic, kYards, 2, {}, true);
  begin(saved);
  controller().pause();
  // With a hold set the service keeps its answer back, which leaves the resume waiting while the
  // second pause comes in.
  harness.service->hold = SharedResult<>();
  harness.service->answers.push_back(
      {.body = {{"state", withPosition(saved, kYards, 3, {}, true).toJson()}}});
  auto resume = harness.launch(controller().resume());
  controller().pause();
  // The exchange empties the hold before completing it, so none is set any more when the waiting
  // request carries on.
  std::exchange(harness.service->hold, std::nullopt)->complete();
  EXPECT_TRUE(resume->done);
  EXPECT_TRUE(controller().paused());
  // Seat 2 is the saved turn; the dropped answer had seat 3.
  EXPECT_EQ(controller().state()->turn(), 2);
}

}  // namespace
}  // namespace ludo::testing

#include "controller_harness.h"

#include "ludo_core/player_stats.h"

#include <gtest/gtest.h>

namespace ludo::testing {
namespace {

using namespace std::chrono_literals;

constexpr TokenGrid kYards{
    {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};

// What the screens may call meanwhile.
enum class Call { abandon, start, playAgain };

struct Interruption {
  Wait wait;
  Call call;
};

std::string callName(Call call) {
  switch (call) {
    case Call::abandon:
      return "Abandon";
    case Call::start:
      return "Start";
    case Call::playAgain:
      return "PlayAgain";
  }
  return "";
}

// How long the interrupted action needs to end by itself, without the next seat's timer.
std::chrono::milliseconds timeToFinish(Wait wait) {
  switch (wait) {
    case Wait::roll:
      return 2000ms;
    case Wait::dicePause:
      return 1300ms;
    case Wait::hopWalk:
      return 1000ms;
    case Wait::autoMove:
      return 1000ms;
    case Wait::computerTurn:
      return 3000ms;
  }
  return 0ms;
}

class InterruptionTest : public ::testing::TestWithParam<Interruption> {};

// A step belongs to the match it started on. Abandon and start end that match: the waiting
// step or timer must then stop without publishing, saving, recording, sounding or leaving its
// flags set. Play-again is refused while a step runs or the match is not over, and the
// interrupted action ends as it would have.
TEST_P(InterruptionTest, TheWaitingActionNeverReachesAnotherMatch) {
  const auto [wait, call] = GetParam();
  ControllerHarness harness;
  MatchController& controller = harness.controller();
  const std::shared_ptr<Outcome> step = enterWait(harness, wait);
  const int rollsBefore = harness.rollsDrawn;
  harness.takeSounds();

  std::shared_ptr<Outcome> called;
  switch (call) {
    case Call::abandon:
      called = harness.launch(controller.abandon());
      break;
    case Call::start:
      called = harness.launch(controller.start(Difficulty::easy, "Bea", false, Ruleset::varnesian,
                                               {{0, 1}, 1, {true, false, false, false}}));
      break;
    case Call::playAgain:
      called = harness.launch(controller.playAgain());
      break;
  }
  ASSERT_TRUE(called->done);
  EXPECT_FALSE(called->error) << *called->error;
  const MatchController::StatePtr afterCall = controller.state();
  const std::string idAfterCall = controller.id();
  int publications = 0;
  QObject::connect(&controller, &MatchController::changed, [&] { ++publications; });

  if (call == Call::playAgain) {
    harness.advance(timeToFinish(wait));
    EXPECT_TRUE(!step || step->done);
    EXPECT_FALSE(controller.busy());
    EXPECT_FALSE(controller.restarting());
    EXPECT_FALSE(controller.error());
    EXPECT_GT(controller.state()->revision(), 1) << "the action did not go on";
    EXPECT_EQ(controller.id(), idAfterCall);
    EXPECT_EQ(harness.document()->at("state"), controller.state()->toJson());
    if (wait == Wait::hopWalk) {
      EXPECT_TRUE(controller.state()->over());
      ASSERT_TRUE(harness.document("stats.varnesian.hard.1"));
      EXPECT_EQ(harness.document("stats.varnesian.hard.1")->at("ids"), Json::array({idAfterCall}));
    }
    return;
  }

  harness.advance(10s);
  EXPECT_TRUE(!step || step->done);
  EXPECT_FALSE(step && step->error) << *step->error;
  EXPECT_EQ(publications, 0) << "the old action published after its match ended";
  EXPECT_EQ(controller.state(), afterCall);
  EXPECT_FALSE(controller.busy());
  EXPECT_FALSE(controller.rolling());
  EXPECT_FALSE(controller.display());
  EXPECT_FALSE(controller.hop());
  EXPECT_FALSE(controller.error());
  EXPECT_EQ(harness.rollsDrawn, rollsBefore) << "the old roll was applied";
  EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{});
  EXPECT_FALSE(harness.document("stats.varnesian.hard.1")) << "the old walk recorded its match";

  if (call == Call::abandon) {
    EXPECT_FALSE(controller.state());
    EXPECT_FALSE(harness.document());
    return;
  }
  // The new match stands as it began: seat 1's first roll, under its own id, and saved so.
  ASSERT_TRUE(controller.state());
  EXPECT_EQ(controller.state()->revision(), 0);
  EXPECT_EQ(controller.state()->turn(), 1);
  EXPECT_EQ(controller.state()->bots(), (SeatFlags{true, false, false, false}));
  EXPECT_FALSE(controller.paused());
  const std::optional<Json> saved = harness.document();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->at("id"), idAfterCall);
  EXPECT_EQ(saved->at("state"), controller.state()->toJson());

  // The new match plays normally: its first roll is its own.
  harness.dice = {6};
  harness.settle(controller.roll());
  EXPECT_EQ(controller.state()->bank(), std::vector<int>{6});
  EXPECT_EQ(harness.document()->at("state"), controller.state()->toJson());
}

std::vector<Interruption> everyInterruption() {
  std::vector<Interruption> all;
  for (Wait wait :
       {Wait::roll, Wait::dicePause, Wait::hopWalk, Wait::autoMove, Wait::computerTurn}) {
    for (Call call : {Call::abandon, Call::start, Call::playAgain}) all.push_back({wait, call});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Waits, InterruptionTest, ::testing::ValuesIn(everyInterruption()),
                         [](const auto& info) {
                           return callName(info.param.call) + "During" + waitName(info.param.wait);
                         });

// Pause is not the end of the match: a roll that was waiting still applies, is saved and
// plays no further sound; nothing is armed while paused.
TEST(InterruptionTest, PauseDuringTheRollWaitStillAppliesAndSavesTheRoll) {
  ControllerHarness harness;
  MatchController& controller = harness.controller();
  harness.load(withPosition(playerOnSeatTwo(Ruleset::classic), kYards, 2, {}, true));
  harness.dice.push_back(6);
  auto step = harness.launch(controller.roll());
  harness.advance(300ms);
  controller.pause();
  harness.advance(5s);

  EXPECT_TRUE(step->done);
  EXPECT_EQ(harness.rollsDrawn, 1);
  EXPECT_EQ(controller.state()->bank(), std::vector<int>{6});
  EXPECT_EQ(controller.state()->turn(), 2);
  EXPECT_TRUE(controller.paused());
  EXPECT_FALSE(controller.busy());
  EXPECT_FALSE(controller.rolling());
  EXPECT_EQ(harness.document()->at("state"), controller.state()->toJson());
  EXPECT_EQ(harness.takeSounds(), std::vector<std::string>{"roll"});
}

// A play-again still saving its rematch when the finished match is abandoned begins no rematch,
// and its flag does not stay set.
TEST(InterruptionTest, AbandonWhilePlayAgainSavesBeginsNoRematch) {
  ControllerHarness harness;
  MatchController& controller = harness.controller();
  const MatchState base = playerOnSeatTwo(Ruleset::classic);
  TokenGrid tokens = base.tokens();
  tokens[2] = {56, 56, 56, 56};
  harness.load(base.copy({.tokens = tokens, .ranks = std::vector<int>{2}, .canRoll = false}),
               "1700000000000007");

  harness.store->hold();
  auto again = harness.launch(controller.playAgain());
  EXPECT_TRUE(controller.restarting());
  auto abandon = harness.launch(controller.abandon());
  harness.store->release();
  harness.advance(10s);

  EXPECT_TRUE(again->done);
  EXPECT_TRUE(abandon->done);
  EXPECT_FALSE(again->error);
  EXPECT_FALSE(controller.state());
  EXPECT_FALSE(controller.restarting());
  EXPECT_FALSE(controller.error());
  EXPECT_FALSE(harness.document());
  // The finished match itself was counted once, when it was restored.
  ASSERT_TRUE(harness.document("stats.classic.hard.1"));
  EXPECT_EQ(harness.document("stats.classic.hard.1")->at("ids"), Json::array({"1700000000000007"}));
}

}  // namespace
}  // namespace ludo::testing

/*
 * Plays one local match per ruleset from start to finish on the harness clock, with a seeded die
 * in place of the real one. A loop advances the time in small ticks and acts for the human seat
 * whenever the controller is idle, while a listener on `changed` compares published and drawn
 * moves with the engine's. Once the match is over, the test checks the celebration, the saved
 * document and the records, then starts another match to see that the records stay as they were.
 */
#include "controller_harness.h"

#include "ludo_core/ludo_engine.h"
#include "ludo_core/player_stats.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace ludo::testing {
namespace {

using namespace std::chrono_literals;

// One human seat played by the test (it rolls when it may, else plays its first legal move)
// against three computer seats, until the match ends. Whenever no step runs, the saved match
// must be exactly the published one.
class WholeMatchTest : public ::testing::TestWithParam<Ruleset> {};

TEST_P(WholeMatchTest, PlaysToTheEndSavingEveryStepAndRecordingOnce) {
  const Ruleset rules = GetParam();
  ControllerHarness harness;
  harness.setPref("reduceMotion", true);
  // A fixed seed repeats the same match on each run with one standard library; another library may
  // map the numbers to dice differently. The generator is shared by pointer, so copies of the
  // function continue one sequence.
  auto random = std::make_shared<std::mt19937>(rules == Ruleset::classic ? 7 : 11);
  harness.container.override(dieRollProvider, std::make_shared<DieRoll>([random] {
                               return std::uniform_int_distribution<int>(1, 6)(*random);
                             }));

  MatchController& controller = harness.controller();
  harness.settle(controller.start(Difficulty::medium, "Ann", false, rules,
                                  {{0, 1, 2, 3}, 0, {false, true, true, true}}));
  // Every publication carries the moves legal in its state, and so does what the views draw.
  std::optional<std::string> wrongMoves;
  // Declared after `wrongMoves` and so destroyed before it, which ends the connection while the
  // string the slot writes to still exists.
  QObject watcher;
  QObject::connect(&controller, &MatchController::changed, &watcher, [&] {
    // Only the first mismatch is kept, with the revision it appeared at.
    if (wrongMoves || !controller.state()) return;
    const std::string at = " at revision " + std::to_string(controller.state()->revision());
    if (controller.legalMoves() != LudoEngine::legalMoves(*controller.state())) {
      wrongMoves = "the published moves" + at;
    }
    const PublishedMatchPtr& drawn = controller.drawn();
    // While display() is set, the views draw that state instead of the published one, so the drawn
    // moves are checked against the drawn state.
    if (drawn->state() != (controller.display() ? controller.display() : controller.state())) {
      wrongMoves = "the drawn state" + at;
    } else if (drawn->legalMoves() != LudoEngine::legalMoves(*drawn->state())) {
      wrongMoves = "the drawn moves" + at;
    }
  });
  // Starting at -1 gets the opening state compared too; after that each revision is compared once,
  // at its first idle tick.
  int checkedRevision = -1;
  int humanSteps = 0;
  // The limit of 500'000 ticks of 10 ms is 5'000 s of harness time, so a stuck match fails instead
  // of hanging.
  for (int tick = 0; tick < 500'000 && !controller.state()->over(); ++tick) {
    ASSERT_FALSE(controller.error()) << *controller.error();
    if (!controller.busy()) {
      const MatchState& state = *controller.state();
      if (state.revision() != checkedRevision) {
        checkedRevision = state.revision();
        ASSERT_EQ(harness.document()->at("state"), state.toJson())
            << "at revision " << state.revision();
      }
      if (!state.bots()[state.turn()]) {
        ++humanSteps;
        if (controller.mayRoll()) {
          // The returned task is not waited for: the advance() calls of this and later ticks carry
          // the step on.
          controller.roll();
        } else {
          const std::vector<Move> moves = LudoEngine::legalMoves(state);
          ASSERT_FALSE(moves.empty()) << "the human seat can neither roll nor move";
          controller.move(moves.front());
        }
      }
    }
    harness.advance(10ms);
  }
  ASSERT_TRUE(controller.state()->over()) << "the match did not end";
  // The message is evaluated only when the check fails, so the empty optional is not dereferenced
  // on success.
  EXPECT_FALSE(wrongMoves) << "wrong: " << *wrongMoves;
  EXPECT_GT(humanSteps, 0);
  harness.advance(5s);
  EXPECT_FALSE(controller.busy());
  EXPECT_EQ(harness.document()->at("state"), controller.state()->toJson());
  EXPECT_FALSE(controller.stopwatch().isRunning());
  ASSERT_TRUE(controller.celebration());
  EXPECT_TRUE(controller.celebration()->matchOver);
  EXPECT_EQ(controller.celebration()->seat, controller.state()->ranks().front());

  const std::string records = "stats." + std::string(name(rules)) + ".medium.1";
  const Json ids = Json::array({controller.id()});
  ASSERT_TRUE(harness.document(records));
  // A match recorded twice would show as a second id here or as two games below.
  EXPECT_EQ(harness.document(records)->at("ids"), ids);
  EXPECT_EQ(PlayerStats::fromJson(harness.document(records)->at("stats")).games, 1);

  harness.advance(1ms);
  harness.settle(controller.playAgain());
  EXPECT_FALSE(controller.state()->over());
  EXPECT_FALSE(controller.celebration());
  // The new match has its own state but is not over, so it adds nothing yet.
  EXPECT_EQ(harness.document(records)->at("ids"), ids);
  EXPECT_EQ(PlayerStats::fromJson(harness.document(records)->at("stats")).games, 1);
}

INSTANTIATE_TEST_SUITE_P(Rulesets, WholeMatchTest,
                         ::testing::Values(Ruleset::varnesian, Ruleset::classic),
                         [](const auto& info) { return std::string(name(info.param)); });

}  // namespace
}  // namespace ludo::testing

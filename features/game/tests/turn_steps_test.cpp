/*
 * Plays single turn steps against a clock that the tests move by hand, and checks what is shown,
 * heard, saved and left pending at exact times. A step applies its result to state() at once,
 * while display() keeps the old seat's view until the walk or the dice pause is over; many checks
 * compare the two. The waits are 660 ms for a roll, 1500 ms for the dice pause, 150 ms per hop,
 * 375 ms before an automatic move and 708 ms before a computer turn. Later tests interrupt these
 * waits by pausing, by failing saves and by disposing the controller.
 */
#include "controller_harness.h"

#include "ludo_core/ludo_engine.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace ludo::testing {
namespace {

using namespace std::chrono_literals;
using Sounds = std::vector<std::string>;

// Seat 0 is the human, so the tests act for it, and a turn that passes on goes to a computer.
constexpr SeatFlags kHumanAndBots{false, true, true, true};
// Positions count from the seat's own start: -1 is the yard, 0 the cell entered from it, 56 home
// and 57 a retired token.
constexpr TokenGrid kYards{
    {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};

// The other seats stay in their yards, so nothing can be captured unless a test adds a token.
TokenGrid seatZeroAt(std::array<int, 4> tokens) {
  TokenGrid grid = kYards;
  grid[0] = tokens;
  return grid;
}

// One turn step from a given position and the sounds it makes, in order.
struct SoundCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  MatchState start;
  // When this is set, token and to are ignored.
  std::optional<int> die;  // roll with this die, else play `token` to `to`
  int token = 0;
  int to = 0;
  bool reduceMotion = false;
  Sounds expected;
};

class SoundOrderTest : public ::testing::TestWithParam<SoundCase> {};

// Settling runs through the hops and the dice pause, so the list compared is that of the complete
// step. An extra sound or a different order fails as well as a missing one.
TEST_P(SoundOrderTest, OneResultSoundAfterTheStepSounds) {
  const SoundCase& row = GetParam();
  ControllerHarness harness;
  harness.setPref("reduceMotion", row.reduceMotion);
  harness.load(row.start);
  if (row.die) {
    harness.dice.push_back(*row.die);
    harness.settle(harness.controller().roll());
  } else {
    harness.settle(harness.controller().move(legalMove(row.start, row.token, row.to)));
  }
  EXPECT_EQ(harness.takeSounds(), row.expected);
  // The message dereferences an empty error when all is well. That does no harm, as gtest
  // evaluates the streamed part only after a failed check.
  EXPECT_FALSE(harness.controller().error().has_value()) << *harness.controller().error();
}

// Two human seats and two seats out of play: a turn that passes from 0 goes to a human and is
// announced. In the next state seat 1 is a computer, which gets no turn sound.
const MatchState kClassicPair = freshState(Ruleset::classic, {false, false, true, true}, {0, 1});
const MatchState kClassicVersusBot = freshState(Ruleset::classic, kHumanAndBots, {0, 1});
const MatchState kVarnesian = freshState(Ruleset::varnesian, kHumanAndBots);
// Seat 0 gets from 5 to 8 with a three. Seat 2 starts 26 cells further on a ring of 52, so its 34
// is (34 + 26) - 52 = 8, the same cell.
const TokenGrid kBlueOnCellEight = [] {
  TokenGrid grid = seatZeroAt({5, -1, -1, -1});
  grid[2][0] = 34;  // Blue's 34 is the shared cell 8
  return grid;
}();

// With all tokens in the yard a three moves nothing, so those rolls pass the turn. The last
// argument of withPosition counts the sixes in a row: 2 and another six pass the turn in classic,
// 3 and another six retire a token in varnesian. Captures go 5 to 8, three step sounds at full
// motion and one when reduced. In the win, 53 + 3 = 56 finishes the last token, as the one on 57
// no longer has to come home, and the win sound replaces the home sound.
INSTANTIATE_TEST_SUITE_P(
    Steps, SoundOrderTest,
    ::testing::Values(
        SoundCase{"RollPassingToAHuman", kClassicPair, 3, 0, 0, false, {"roll", "turn"}},
        SoundCase{"RollPassingToAComputer", kClassicVersusBot, 3, 0, 0, false, {"roll"}},
        SoundCase{"ThirdSixPassesTheTurn",
                  withPosition(kClassicPair, kYards, 0, {}, true, 2),
                  6,
                  0,
                  0,
                  false,
                  {"roll", "turn"}},
        SoundCase{"YardExitKeepsTheTurn",
                  withPosition(kClassicVersusBot, kYards, 0, {6}, true, 1),
                  std::nullopt,
                  0,
                  0,
                  false,
                  {"step"}},
        SoundCase{"Capture",
                  withPosition(kVarnesian, kBlueOnCellEight, 0, {3}, false),
                  std::nullopt,
                  0,
                  8,
                  false,
                  {"step", "step", "step", "capture"}},
        SoundCase{"CaptureWithReducedMotion",
                  withPosition(kVarnesian, kBlueOnCellEight, 0, {3}, false),
                  std::nullopt,
                  0,
                  8,
                  true,
                  {"step", "capture"}},
        SoundCase{"Home",
                  withPosition(kVarnesian, seatZeroAt({53, -1, -1, -1}), 0, {3}, false),
                  std::nullopt,
                  0,
                  56,
                  false,
                  {"step", "step", "step", "home"}},
        SoundCase{"Win",
                  withPosition(kVarnesian, seatZeroAt({56, 56, 57, 53}), 0, {3}, false),
                  std::nullopt,
                  3,
                  56,
                  false,
                  {"step", "step", "step", "win"}},
        SoundCase{"FourSixesRetire",
                  withPosition(kVarnesian, seatZeroAt({10, -1, -1, -1}), 0, {6, 6, 6}, true, 3),
                  6,
                  0,
                  0,
                  false,
                  {"roll", "retire"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnStepTest, SoundAndHapticsFollowTheirPreferences) {
  for (const bool on : {true, false}) {
    ControllerHarness harness;
    harness.setPref("sound", on);
    harness.setPref("haptics", on);
    harness.load(kClassicPair);
    harness.dice.push_back(3);
    // The call runs to its first wait and is not tracked; moving the clock carries it on from
    // there.
    harness.controller().roll();
    harness.advance(659ms);
    EXPECT_EQ(harness.rollsDrawn, 0) << "the roll wait does not depend on the sound";
    harness.advance(1ms);
    // The die is drawn at the end of the 660 ms, not when the roll begins.
    EXPECT_EQ(harness.rollsDrawn, 1);
    // A three moves nothing out of the yard, so the dice pause follows, and the turn sound comes
    // after it.
    harness.advance(1500ms);
    EXPECT_EQ(harness.takeSounds(), (on ? Sounds{"roll", "turn"} : Sounds{}));
    EXPECT_EQ(harness.haptics->impacts, on ? 1 : 0);
  }
}

// A hand-edited settings file must not wedge the match: a preference that is not a boolean
// reads as its default, as the settings dialog shows it.
TEST(TurnStepTest, PreferencesThatAreNotBooleansReadAsTheirDefaults) {
  ControllerHarness harness;
  // Written as strings, past setPref, to put values in the file that are not booleans.
  harness.launch(harness.prefs->writeString("sound", "loud"));
  harness.launch(harness.prefs->writeString("haptics", "buzz"));
  harness.launch(harness.prefs->writeString("reduceMotion", "sometimes"));
  harness.load(kClassicPair);
  MatchController& controller = harness.controller();
  EXPECT_FALSE(controller.resuming());
  EXPECT_FALSE(controller.paused());

  harness.dice.push_back(3);
  controller.roll();
  harness.advance(659ms);
  EXPECT_EQ(harness.rollsDrawn, 0) << "reduced motion stays off: the roll waits 660 ms";
  // 659 + 1501 = 2160 ms, which is the 660 ms roll plus the 1500 ms dice pause. The sounds and the
  // impact checked next show that both of those preferences default to on.
  harness.advance(1501ms);
  EXPECT_EQ(harness.takeSounds(), (Sounds{"roll", "turn"}));
  EXPECT_EQ(harness.haptics->impacts, 1);
  EXPECT_TRUE(controller.errorText().isEmpty());
}

// A roll that leaves the seat nothing to move shows the new die in the old seat's bank for
// 1500 ms before the next seat's turn, with or without reduced motion.
class DicePauseTest : public ::testing::TestWithParam<bool> {};

TEST_P(DicePauseTest, ShowsTheRolledDieBeforeTheTurnPasses) {
  const bool reduceMotion = GetParam();
  ControllerHarness harness;
  harness.setPref("reduceMotion", reduceMotion);
  harness.load(withPosition(kClassicVersusBot, kYards, 0, {}, true));
  MatchController& controller = harness.controller();
  const auto before = controller.state();
  harness.dice.push_back(4);
  auto step = harness.launch(controller.roll());
  EXPECT_EQ(controller.rolling(), !reduceMotion);

  // Reduced motion removes the wait for the roll but not the dice pause, so the rest of the test
  // is the same for both values.
  const auto rollWait = reduceMotion ? 0ms : 660ms;
  if (!reduceMotion) {
    harness.advance(rollWait - 1ms);
    EXPECT_EQ(controller.state()->revision(), before->revision());
  }
  harness.advance(reduceMotion ? 0ms : 1ms);
  // Asserted rather than expected, because the lines below dereference it.
  ASSERT_TRUE(controller.display());
  // The turn has already passed in the state, while the display still belongs to seat 0 and shows
  // its four. The display also refuses a roll, so the old seat cannot act during the pause.
  EXPECT_EQ(controller.state()->turn(), 1);
  EXPECT_EQ(controller.display()->turn(), 0);
  EXPECT_EQ(controller.display()->lastDie(), 4);
  EXPECT_EQ(controller.display()->bank(), std::vector<int>{4});
  EXPECT_FALSE(controller.display()->canRoll());
  EXPECT_FALSE(controller.rolling());

  harness.advance(1499ms);
  EXPECT_TRUE(controller.display());
  EXPECT_TRUE(controller.busy());
  harness.advance(1ms);
  EXPECT_TRUE(step->done);
  EXPECT_FALSE(controller.display());
  EXPECT_FALSE(controller.busy());
}

INSTANTIATE_TEST_SUITE_P(Motion, DicePauseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

TEST(TurnStepTest, WalksOneCellPerHopWithANewHopObjectEachTime) {
  ControllerHarness harness;
  harness.load(withPosition(kVarnesian, seatZeroAt({50, -1, -1, -1}), 0, {6}, false));
  MatchController& controller = harness.controller();
  const auto before = controller.state();
  auto step = harness.launch(controller.move(legalMove(*before, 0, 56)));

  std::vector<MatchController::HopPtr> seen;  // held, so no address is reused
  // The first hop is there as soon as the move is launched, so the checks come before the clock
  // moves. Six hops of 150 ms make 900 ms, and the step is done right after the last one.
  for (int cell = 50; cell < 56; ++cell) {
    ASSERT_TRUE(controller.hop());
    EXPECT_EQ(controller.hop()->from, cell);
    EXPECT_EQ(controller.hop()->to, cell + 1);
    EXPECT_EQ(controller.display()->tokens()[0][0], 50) << "the board shows the old state";
    EXPECT_EQ(controller.state()->tokens()[0][0], 56);
    seen.push_back(controller.hop());
    harness.advance(150ms);
  }
  EXPECT_TRUE(step->done);
  // A set of pointers compares addresses: if one hop object were changed in place and reused, the
  // set would be smaller than the list.
  EXPECT_EQ(std::set<MatchController::HopPtr>(seen.begin(), seen.end()).size(), seen.size());
  EXPECT_FALSE(controller.hop());
  EXPECT_FALSE(controller.display());
  EXPECT_EQ(harness.takeSounds(), (Sounds{"step", "step", "step", "step", "step", "step", "home"}));
  ASSERT_TRUE(controller.celebration());
  EXPECT_EQ(controller.celebration()->seat, 0);
  // One token home is celebrated, but the seat has three more to bring in.
  EXPECT_FALSE(controller.celebration()->matchOver);
}

TEST(TurnStepTest, PauseDuringTheWalkEndsItAndStillSaves) {
  ControllerHarness harness;
  harness.load(withPosition(kVarnesian, seatZeroAt({50, -1, -1, -1}), 0, {6}, false));
  MatchController& controller = harness.controller();
  auto step = harness.launch(controller.move(legalMove(*controller.state(), 0, 56)));
  harness.advance(300ms);
  // 300 ms cover the hops from 50 and 51, so the third has just begun. Its step sound is not out
  // yet, since a hop sounds when it lands.
  EXPECT_EQ(controller.hop()->from, 52);
  controller.pause();

  // Lets the third hop's wait run out. The step then ends with neither a third step sound nor the
  // home sound.
  harness.advance(150ms);
  EXPECT_TRUE(step->done);
  EXPECT_EQ(harness.takeSounds(), (Sounds{"step", "step"}));
  EXPECT_FALSE(controller.hop());
  EXPECT_FALSE(controller.display());
  EXPECT_FALSE(controller.busy());
  EXPECT_TRUE(controller.paused());
  // The move was applied before the walk began, so a pause cuts short only what is shown, and the
  // saved match has the token home.
  EXPECT_EQ(controller.state()->tokens()[0][0], 56);
  EXPECT_EQ(harness.document()->at("state"), controller.state()->toJson());
}

// Four sixes retire a yard token: no walk, the fourth six shown in the bank for the dice pause,
// then the celebration of the seat that rolled and the retire sound.
TEST(TurnStepTest, ARetiredTokenGetsItsDicePauseAndIsCelebrated) {
  ControllerHarness harness;
  TokenGrid tokens = kYards;
  harness.load(withPosition(playerOnSeatTwo(Ruleset::varnesian), tokens, 2, {6, 6, 6}, true, 3));
  MatchController& controller = harness.controller();
  harness.dice.push_back(6);
  auto step = harness.launch(controller.roll());
  harness.advance(660ms);
  ASSERT_TRUE(controller.display()) << "no dice pause";
  EXPECT_EQ(controller.display()->turn(), 2);
  EXPECT_EQ(controller.display()->bank(), (std::vector<int>{6, 6, 6, 6}));
  EXPECT_EQ(controller.display()->lastDie(), 6);
  EXPECT_FALSE(controller.hop());
  EXPECT_FALSE(controller.celebration()) << "celebrated before the pause";
  // The four yard tokens are alike, so the check counts retired ones instead of naming which token
  // it was. The state has lost it already, while the celebration still waits for the pause to end.
  EXPECT_EQ(std::count(controller.state()->tokens()[2].begin(),
                       controller.state()->tokens()[2].end(), 57),
            1);

  harness.advance(1500ms);
  EXPECT_TRUE(step->done);
  ASSERT_TRUE(controller.celebration());
  EXPECT_EQ(controller.celebration()->seat, 2);
  EXPECT_FALSE(controller.celebration()->matchOver);
  EXPECT_EQ(harness.takeSounds(), (Sounds{"roll", "retire"}));
}

// The one token that can move goes to its farthest reach by itself after 375 ms.
TEST(AutoMoveTest, MovesTheOnlyMovableTokenToItsFarthestReach) {
  ControllerHarness harness;
  // The other three tokens are home, which leaves one that can move. Its farthest reach spends
  // both dice: 10 + 2 + 3 = 15, and so the bank ends up empty.
  harness.load(withPosition(kVarnesian, seatZeroAt({10, 56, 56, 56}), 0, {2, 3}, false));
  MatchController& controller = harness.controller();
  const int revision = controller.state()->revision();
  harness.advance(374ms);
  EXPECT_EQ(controller.state()->revision(), revision);
  EXPECT_FALSE(controller.busy());
  harness.advance(1ms);
  EXPECT_TRUE(controller.busy());
  // Five hops take 750 ms. The 250 ms left over are too short for a computer turn to start.
  harness.advance(1s);
  EXPECT_EQ(controller.state()->tokens()[0][0], 15);
  EXPECT_TRUE(controller.state()->bank().empty());
}

TEST(AutoMoveTest, PauseOrANewMatchPreventsIt) {
  for (const bool newMatch : {false, true}) {
    ControllerHarness harness;
    harness.load(withPosition(kVarnesian, seatZeroAt({10, 56, 56, 56}), 0, {2, 3}, false));
    MatchController& controller = harness.controller();
    // Stops short of the 375 ms, so the automatic move is armed but has not been played.
    harness.advance(200ms);
    if (newMatch) {
      // All seats are human and the new bank is empty, so nothing in the new match moves by itself
      // during the two seconds below.
      harness.launch(controller.start(Difficulty::medium, "Ann", false, Ruleset::varnesian,
                                      {{0, 1}, 0, {false, false, false, false}}));
    } else {
      controller.pause();
    }
    harness.advance(2s);
    EXPECT_EQ(controller.state()->revision(), newMatch ? 0 : 1);
    // Had the timer survived, the token would stand on 15.
    EXPECT_EQ(controller.state()->tokens()[0][0], newMatch ? -1 : 10);
  }
}

TEST(AutoMoveTest, ARollInBetweenCancelsIt) {
  ControllerHarness harness;
  harness.load(withPosition(kVarnesian, seatZeroAt({10, 56, 56, 56}), 0, {6}, true));
  MatchController& controller = harness.controller();
  harness.advance(200ms);
  harness.dice.push_back(2);
  // The roll takes 660 ms, so the first timer's 375 ms run out while it is still under way. Had it
  // not been cancelled, the six would have taken the token to 16.
  harness.settle(controller.roll());
  EXPECT_EQ(controller.state()->tokens()[0][0], 10) << "the armed move to 16 was played";
  EXPECT_EQ(controller.state()->bank(), (std::vector<int>{6, 2}));

  // The new bank arms a new timer for the new farthest reach.
  harness.advance(374ms);
  EXPECT_EQ(controller.state()->tokens()[0][0], 10);
  // 1 ms completes the new 375 ms, eight hops for 6 + 2 take 1200 ms, and 100 ms are spare.
  harness.advance(1301ms);
  EXPECT_EQ(controller.state()->tokens()[0][0], 18);
}

TEST(ComputerTurnTest, ActsOnce708MillisecondsAfterTheLastArming) {
  ControllerHarness harness;
  harness.load(withPosition(kClassicVersusBot, kYards, 0, {}, true));
  MatchController& controller = harness.controller();
  // Neither die is a six, so with all tokens in the yard both rolls only pass the turn: the three
  // from the player to the computer, the two back again.
  harness.dice = {3, 2};
  harness.settle(controller.roll());
  EXPECT_EQ(controller.state()->turn(), 1);

  harness.advance(707ms);
  EXPECT_EQ(harness.rollsDrawn, 1);
  harness.advance(1ms);
  EXPECT_TRUE(controller.busy());
  EXPECT_TRUE(controller.rolling()) << "a computer seat without a move rolls";
  // Long enough for the computer's roll and dice pause, 660 + 1500 = 2160 ms. Seat 0 is human, so
  // nothing is rolled for it in the time left.
  harness.advance(3s);
  EXPECT_EQ(harness.rollsDrawn, 2);
  EXPECT_EQ(controller.state()->turn(), 0);

  // Another arming replaces the pending timer instead of running beside it.
  harness.dice = {5, 1};
  harness.settle(controller.roll());
  harness.advance(300ms);
  // Resuming arms the computer's timer again, 300 ms after the first arming.
  harness.settle(controller.resume());
  // It is now 800 ms since the first arming, past its 708 ms, but only 500 ms since the second.
  // The next 207 ms and 1 ms bring the second to exactly 708.
  harness.advance(500ms);
  EXPECT_FALSE(controller.busy()) << "the first timer still ran";
  harness.advance(207ms);
  EXPECT_FALSE(controller.busy());
  harness.advance(1ms);
  EXPECT_TRUE(controller.busy());
  harness.advance(3s);
  EXPECT_EQ(harness.rollsDrawn, 4);
  EXPECT_TRUE(harness.dice.empty());
}

TEST(TurnStepTest, RefusedStepsChangeNothing) {
  ControllerHarness harness;
  // Classic with a playable six banked: the die is not enabled.
  harness.load(withPosition(kClassicVersusBot, kYards, 0, {6}, true, 1));
  MatchController& controller = harness.controller();
  const auto before = controller.state();
  EXPECT_FALSE(controller.mayRoll());
  harness.settle(controller.roll());
  EXPECT_EQ(controller.state(), before);
  EXPECT_EQ(harness.rollsDrawn, 0);

  // A second move while the first one walks.
  auto first = harness.launch(controller.move(legalMove(*before, 0, 0)));
  EXPECT_TRUE(controller.busy());
  // Both moves are legal in the earlier state and would spend the same banked six. As the first is
  // still walking, this one is dropped without an error, and token 1 stays in the yard.
  harness.settle(controller.move(legalMove(*before, 1, 0)));
  harness.advance(1s);
  EXPECT_TRUE(first->done);
  EXPECT_EQ(controller.state()->tokens()[0], (std::array<int, 4>{0, -1, -1, -1}));
  EXPECT_EQ(harness.takeSounds(), Sounds{"step"});
}

TEST(TurnStepTest, IllegalMoveShowsTheStateErrorWithoutPausing) {
  ControllerHarness harness;
  harness.load(withPosition(kVarnesian, seatZeroAt({10, -1, -1, -1}), 0, {3}, false));
  MatchController& controller = harness.controller();
  const int revision = controller.state()->revision();
  // 10 + 4 = 14 adds up, but the bank holds a three, so no four can be spent.
  harness.settle(controller.move(Move{.token = 0, .to = 14, .rolls = {4}, .path = {}}));
  EXPECT_EQ(controller.errorText(), QStringLiteral("Bad state: Illegal or stale move."));
  EXPECT_FALSE(controller.paused());
  EXPECT_EQ(controller.state()->revision(), revision);
  // The banked three would normally take the only movable token from 10 to 13 after 375 ms. An
  // error that is showing keeps that timer from acting, unlike the notice about a failed save.
  harness.advance(2s);
  EXPECT_EQ(controller.state()->revision(), revision) << "a timer acted while the error showed";
}

// A read-only or full settings folder once stopped the match at the first computer turn: the
// failed save's error line also stopped the timers. Play goes on; the player is told once.
TEST(TurnStepTest, AFailedSaveLetsPlayGoOnAndSaysSoOnce) {
  ControllerHarness harness;
  harness.load(withPosition(kClassicVersusBot, kYards, 0, {}, true));
  MatchController& controller = harness.controller();
  const Json lastSaved = *harness.document();
  // Kept so that a store that can write is put back further down.
  const auto working = harness.container.read(storeProvider);

  // A folder path that runs through a file cannot be written.
  QFile blocker(harness.folder.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  harness.container.override(storeProvider,
                             std::make_shared<LocalStore>(std::make_shared<PreferenceStore>(
                                 harness.folder.filePath("blocker/preferences.ini"))));

  harness.dice.push_back(3);
  auto step = harness.settle(controller.roll());
  EXPECT_FALSE(step->error);
  EXPECT_FALSE(controller.error()) << "nothing stops the match";
  EXPECT_EQ(controller.errorText(), QString::fromUtf8(MatchController::kNotSaved));
  // The notice must not show the player a path from their disk.
  EXPECT_FALSE(controller.errorText().contains(harness.folder.path()));
  EXPECT_EQ(controller.state()->lastDie(), 3) << "the roll stays applied";
  EXPECT_FALSE(controller.busy());
  // The document read here is the one from before the swap, which shows that the failed save left
  // the last good one whole.
  EXPECT_EQ(*harness.document(), lastSaved);

  // The computer seat takes its turn and hands the die back to the player.
  harness.dice.insert(harness.dice.end(), {2, 4});
  // The computer needs 708 + 660 + 1500 = 2868 ms for its turn and uses the two. The four is a
  // spare.
  harness.advance(5s);
  EXPECT_GE(harness.rollsDrawn, 2) << "the computer seat never acted";
  EXPECT_EQ(controller.state()->turn(), 0);
  EXPECT_EQ(controller.errorText(), QString::fromUtf8(MatchController::kNotSaved));

  // A match that is saved again clears the notice, and it is not told a second time.
  harness.container.override(storeProvider, working);
  harness.settle(controller.start(Difficulty::medium, "Ada", false, Ruleset::classic,
                                  {{0, 1}, 0, {false, true, false, false}}));
  EXPECT_EQ(controller.errorText(), QString());
  harness.container.override(storeProvider,
                             std::make_shared<LocalStore>(std::make_shared<PreferenceStore>(
                                 harness.folder.filePath("blocker/preferences.ini"))));
  controller.pause();
  // The pause has just met the failing store again, yet the notice stays empty, because it was
  // already given once.
  harness.settle(controller.resume());
  EXPECT_EQ(controller.errorText(), QString());
}

// Disposing the controller while a step waits must leave the step to end quietly, touching
// neither the freed controller nor the store.
class DisposalTest : public ::testing::TestWithParam<Wait> {};

TEST_P(DisposalTest, StepEndsQuietlyAfterTheProviderIsDisposed) {
  ControllerHarness harness;
  const std::shared_ptr<Outcome> step = enterWait(harness, GetParam());
  // A weak pointer, because a shared one held by the test would itself keep the controller alive
  // and the check after the disposal could not pass.
  std::weak_ptr<MatchController> controller = harness.container.read(matchProvider);
  const Json saved = *harness.document();
  const int rolls = harness.rollsDrawn;
  // Throws away the sounds made on the way into the wait, so that any found later come from after
  // the disposal.
  harness.takeSounds();

  harness.container.dispose(matchProvider);
  EXPECT_TRUE(controller.expired()) << "the controller outlived its provider";
  // Longer than the waits timed above, so a step or timer left behind would have acted by now.
  harness.advance(10s);
  // For some waits there may be no step to follow, so an empty pointer is accepted.
  EXPECT_TRUE(!step || step->done);
  EXPECT_FALSE(step && step->error);
  EXPECT_EQ(*harness.document(), saved);
  EXPECT_EQ(harness.rollsDrawn, rolls);
  EXPECT_TRUE(harness.takeSounds().empty());

  // The provider builds a fresh controller that knows nothing of the old step.
  EXPECT_FALSE(harness.controller().busy());
  // Empty although a saved match exists, since a new controller holds no match until it is told to
  // restore or start one.
  EXPECT_FALSE(harness.controller().state());
}

INSTANTIATE_TEST_SUITE_P(Waits, DisposalTest, ::testing::ValuesIn(kEveryWait),
                         [](const auto& info) { return waitName(info.param); });

}  // namespace
}  // namespace ludo::testing

/*
 * Checks the logic behind the game page without drawing it: leaving, settings, lifecycle changes,
 * the finished panel and the choice of moves. Each test loads a position into a real controller,
 * calls the screen state as the page would, and compares the flags, the modals opened and the
 * resulting match. The fixture's hooks stand in for the page and share its fields, so a test
 * steers the screen by setting answers before a call and reads the counters after it. Where the
 * moment matters, a task is launched and the clock advanced by hand.
 */
#include "controller_harness.h"
#include "game_screen/game_screen_state.h"
#include "ludo_core/ludo_engine.h"
#include "monetization/ad_service.h"
#include "navigation/app_lifecycle.h"
#include "platform/shared_result.h"
#include "theme/motion.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::ControllerHarness;
using testing::finishedBy;
using testing::freshState;
using testing::withPosition;
using testing::yards;

// A game screen state over a harnessed controller, with the page, its dialogs and sheets and
// the lifecycle played by the test: each dialog or sheet is recorded and answered by `answers`
// (or left open while `holdDialogs` is set, to be answered later through `pending`).
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override { makeScreen(); }

  // A new page over the same controller.
  void makeScreen() {
    // Only what belongs to one page starts afresh. Queued answers, holdDialogs, the lifecycle and
    // the settings counter carry over from the page before.
    shown = true;
    closes = 0;
    opened.clear();
    openedWith.clear();
    // The old screen goes before its successor is created, so two fixture screens never follow the
    // controller at once.
    screen.reset();
    GameScreenState::Hooks hooks;
    hooks.isShown = [this] { return shown; };
    hooks.closePage = [this] {
      ++closes;
      // A closed page no longer counts as shown, so code that asks after closing gets the answer a
      // real page would give.
      shown = false;
    };
    hooks.openModal = [this](QUrl source, QVariantMap properties) -> QCoro::Task<QVariant> {
      opened.push_back(source);
      openedWith.push_back(properties);
      if (holdDialogs) {
        SharedResult<QVariant> answer;
        // The copy in pending and the one awaited here share one result, so completing pending
        // from the test resumes this coroutine.
        pending = answer;
        const QVariant value = co_await answer;
        co_return value;
      }
      // With no answer queued the value stays invalid, the same as a modal dismissed without a
      // choice.
      QVariant value;
      if (!answers.empty()) {
        value = answers.front();
        answers.pop_front();
      }
      co_return value;
    };
    hooks.showSettings = [this]() -> QCoro::Task<> {
      ++settingsShown;
      // Sampled while the settings count as open, because the match may be running again by the
      // time the call returns.
      pausedDuringSettings = harness.controller().paused();
      co_return;
    };
    hooks.lifecycle = [this] { return lifecycle; };
    screen = std::make_unique<GameScreenState>();
    screen->setHooks(std::move(hooks));
    screen->setScope(&harness.container);
    // Comes last, when the hooks and the scope are already in place.
    screen->create();
  }

  // The hooks use fields declared after screen, which would be destroyed before it. Resetting it
  // here ends the screen while all of them still exist.
  void TearDown() override { screen.reset(); }

  MatchController& controller() { return harness.controller(); }

  // Resumed and running, the human (seat 0) to move.
  void play(const MatchState& state) {
    harness.load(state);
    ASSERT_FALSE(controller().paused());
  }

  ControllerHarness harness;
  std::unique_ptr<GameScreenState> screen;
  bool shown = true;
  int closes = 0;
  int settingsShown = 0;
  bool pausedDuringSettings = false;
  // Empty until a test sets it; it is what the screen gets when it asks, separate from the changes
  // it is told about.
  std::optional<AppLifecycleState> lifecycle;
  // Taken from the front, one for each modal, so a token sheet followed by a move sheet needs two
  // entries.
  std::deque<QVariant> answers;
  bool holdDialogs = false;
  // Filled only when a modal opens while holdDialogs is set, so a test must open one before
  // completing it.
  std::optional<SharedResult<QVariant>> pending;
  std::vector<QUrl> opened;
  // Runs parallel to opened: the same index describes the same modal.
  std::vector<QVariantMap> openedWith;
};

struct LeaveCase {
  const char* name;
  QVariant answer;
  // Also the expected value of exitAllowed, leaving and paused, which agree in each of these
  // cases.
  bool closes;
};

TEST_F(ScreenFixture, LeaveAsksAndFollowsEachAnswerOfTheDialog) {
  const LeaveCase cases[] = {
      {"YES", QStringLiteral("menu"), true},
      {"NO", QStringLiteral("continue"), false},
      {"closed without an answer", QVariant(), false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed in each round: the YES case leaves shown false and closes at 1, which would spoil the
    // next one.
    makeScreen();
    play(freshState(Ruleset::varnesian));
    answers = {c.answer};
    harness.settle(screen->leave());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), GameScreenState::leaveDialogSource());
    EXPECT_EQ(closes, c.closes ? 1 : 0);
    EXPECT_EQ(screen->exitAllowed(), c.closes);
    EXPECT_EQ(screen->leaving(), c.closes);
    // Leaving keeps the match stored and paused; staying resumes it.
    EXPECT_EQ(controller().paused(), c.closes);
    EXPECT_TRUE(harness.document().has_value());
  }
}

TEST_F(ScreenFixture, AFinishedMatchClosesWithoutTheDialog) {
  // With the match over there is nothing to keep or resume, so leave closes the page directly.
  play(finishedBy(freshState(Ruleset::classic), {1}));
  harness.settle(screen->leave());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(screen->exitAllowed());
}

// handleBack returns true when it keeps the page open and deals with the request itself, and false
// once the page may close.
TEST_F(ScreenFixture, BackRequestsRunLeaveUntilTheScreenMayClose) {
  play(freshState(Ruleset::varnesian));
  holdDialogs = true;
  EXPECT_TRUE(screen->handleBack());  // refused: the dialog opens instead
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(screen->leaving());
  EXPECT_TRUE(controller().paused());
  // A second request while the dialog is open opens nothing more.
  EXPECT_TRUE(screen->handleBack());
  EXPECT_EQ(opened.size(), 1u);

  // Completing the answer runs the waiting leave to its end within this call, so the result can be
  // checked without moving the clock.
  pending->complete(QStringLiteral("menu"));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(screen->handleBack());  // now a back request may close the page
}

TEST_F(ScreenFixture, LeaveDoesNothingWhileAStepRunsOrAfterThePageWentAway) {
  // With four human seats no computer seat rolls once the turn has passed, so the single die lasts
  // through the five seconds below.
  play(freshState(Ruleset::varnesian, {false, false, false, false}));
  harness.dice = {3};
  // launch and not settle: the roll has to be still waiting on the clock when leave is called.
  auto rolling = harness.launch(controller().roll());
  ASSERT_TRUE(controller().busy());
  EXPECT_FALSE(screen->barEnabled());
  harness.settle(screen->leave());
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(screen->leaving());
  harness.advance(5s);
  ASSERT_TRUE(rolling->done);

  // The page goes while the dialog is open: nothing more happens, the match stays paused.
  holdDialogs = true;
  auto leaving = harness.launch(screen->leave());
  shown = false;
  // This answer would resume the match if the page were still shown, so the paused match below
  // proves that leave checks the page after the dialog.
  pending->complete(QStringLiteral("continue"));
  EXPECT_TRUE(leaving->done);
  EXPECT_TRUE(controller().paused());
  EXPECT_EQ(closes, 0);
}

// The settings pause the match while they are open, and afterwards resume it only if they were the
// ones that paused it.
TEST_F(ScreenFixture, SettingsResumeOnlyAMatchThatWasRunning) {
  play(freshState(Ruleset::varnesian));
  harness.settle(screen->settings());
  EXPECT_EQ(settingsShown, 1);
  EXPECT_TRUE(pausedDuringSettings);
  EXPECT_FALSE(controller().paused());

  controller().pause();
  harness.setPref("reduceMotion", true);
  // A written preference does not reach the screen by itself; the screen takes it up when the
  // settings return.
  EXPECT_FALSE(screen->reduceMotion());
  harness.settle(screen->settings());
  EXPECT_EQ(settingsShown, 2);
  EXPECT_TRUE(controller().paused());
  EXPECT_EQ(screen->status(), GameScreenState::Status::Paused);
  // What the dialog changed is drawn at once.
  EXPECT_TRUE(screen->reduceMotion());
  EXPECT_EQ(screen->bankGrowMs(), 0);
}

// A banked die grows for as long as the view's animations last, and at once with reduced motion.
TEST_F(ScreenFixture, TheBankedDieGrowsForTheViewsDurationUnlessMotionIsReduced) {
  // The scale is global to the process, so it is put back at the end for the tests that follow.
  const double kept = Motion::scale();
  const struct {
    double scale;
    bool reduce;
    // The full 220 ms times the scale, so 0.5 gives 110; reduced motion gives 0 whatever the
    // scale.
    int ms;
  } cases[] = {{1, false, 220}, {0.5, false, 110}, {0, false, 0}, {1, true, 0}};
  for (const auto& c : cases) {
    Motion::setScale(c.scale);
    harness.setPref("reduceMotion", c.reduce);
    // The preference is written outside the settings dialog, so a new screen is needed to pick it
    // up.
    makeScreen();
    EXPECT_EQ(screen->bankGrowMs(), c.ms) << c.scale << (c.reduce ? " reduced" : "");
  }
  Motion::setScale(kept);
}

TEST_F(ScreenFixture, ResumeRunsOnlyInTheForegroundAndOnlyOnceAtATime) {
  play(freshState(Ruleset::varnesian));
  // Inactive is the one state away from the foreground that leaves the match running.
  screen->didChangeAppLifecycleState(AppLifecycleState::inactive);
  EXPECT_FALSE(controller().paused());
  for (AppLifecycleState away :
       {AppLifecycleState::hidden, AppLifecycleState::paused, AppLifecycleState::detached}) {
    // The state before has paused the match; without resuming, the next one would pass with
    // nothing left to pause.
    harness.settle(controller().resume());
    screen->didChangeAppLifecycleState(away);
    EXPECT_TRUE(controller().paused());
  }
  // Back in the foreground the match waits for RESUME.
  screen->didChangeAppLifecycleState(AppLifecycleState::resumed);
  EXPECT_TRUE(controller().paused());
  EXPECT_EQ(screen->status(), GameScreenState::Status::Paused);
  EXPECT_EQ(screen->resumeLabel(), "RESUME");

  // resumeGame asks the hook for the current state, so a request made in the background is turned
  // down even though the last change reported was resumed.
  lifecycle = AppLifecycleState::hidden;
  harness.settle(screen->resumeGame());
  EXPECT_TRUE(controller().paused());
  EXPECT_FALSE(screen->resuming());

  lifecycle = AppLifecycleState::resumed;
  harness.settle(screen->resumeGame());
  EXPECT_FALSE(controller().paused());
  EXPECT_FALSE(screen->resuming());
  EXPECT_EQ(screen->status(), GameScreenState::Status::None);
}

TEST_F(ScreenFixture, ThePageObservesTheAppsLifecycleAndTellsTheAdServiceWhileItLives) {
  auto ads = std::make_shared<AdService>(harness.prefs);
  // A second screen beside the fixture's own, without hooks, so that the ad service is tied to its
  // lifetime alone.
  auto page = std::make_unique<GameScreenState>();
  page->setScope(&harness.container);
  page->setAdService(ads.get());
  EXPECT_FALSE(ads->gameplayActive());
  page->create();
  EXPECT_TRUE(ads->gameplayActive());

  play(freshState(Ruleset::varnesian));
  // Goes through the app-wide lifecycle object instead of calling the screen, which shows that
  // create has registered the page as an observer.
  AppLifecycle::instance().setState(AppLifecycleState::hidden);
  EXPECT_TRUE(controller().paused());
  AppLifecycle::instance().setState(AppLifecycleState::resumed);
  EXPECT_TRUE(controller().paused());

  page.reset();
  EXPECT_FALSE(ads->gameplayActive());
  // With every page gone the app going away no longer pauses the match.
  harness.settle(controller().resume());
  // The fixture's screen observes the lifecycle too, so it must go as well before the next change
  // can be without effect.
  screen.reset();
  AppLifecycle::instance().setState(AppLifecycleState::hidden);
  EXPECT_FALSE(controller().paused());
  // The lifecycle object outlives this test, so its hidden state must not reach the next one.
  AppLifecycle::instance().reset();
}

TEST_F(ScreenFixture, WhatThePlayerMayDoFollowsTheControllerFlags) {
  play(freshState(Ruleset::varnesian));
  EXPECT_TRUE(screen->humanToMove());
  EXPECT_TRUE(screen->rollEnabled());
  EXPECT_TRUE(screen->tokensEnabled());
  EXPECT_TRUE(screen->barEnabled());
  // The lone human sits at corner 3, bottom left.
  EXPECT_EQ(screen->corners()[3].toMap()["seat"].toInt(), 0);
  EXPECT_TRUE(screen->corners()[3].toMap()["showsDie"].toBool());
  EXPECT_TRUE(screen->corners()[3].toMap()["dieEnabled"].toBool());

  controller().pause();
  EXPECT_FALSE(screen->rollEnabled());
  EXPECT_FALSE(screen->tokensEnabled());
  EXPECT_EQ(screen->status(), GameScreenState::Status::Paused);
  harness.settle(controller().resume());

  // While the die tumbles everything waits and the overlay stays hidden, even when paused.
  harness.dice = {6};
  auto rolled = harness.launch(controller().roll());
  EXPECT_TRUE(screen->busy());
  EXPECT_FALSE(screen->rollEnabled());
  EXPECT_FALSE(screen->tokensEnabled());
  EXPECT_TRUE(screen->corners()[3].toMap()["dieRolling"].toBool());
  // The pause takes effect during the roll, but the status stays None until the die has come to
  // rest and then turns to Paused.
  controller().pause();
  EXPECT_EQ(screen->status(), GameScreenState::Status::None);
  harness.advance(5s);
  EXPECT_TRUE(rolled->done);
  EXPECT_EQ(screen->status(), GameScreenState::Status::Paused);

  // A computer seat's turn: its die shows but takes no taps.
  const MatchState redTurn = withPosition(freshState(Ruleset::varnesian), yards(), 1, {}, true);
  play(redTurn);
  EXPECT_FALSE(screen->humanToMove());
  EXPECT_FALSE(screen->rollEnabled());
  EXPECT_EQ(screen->corners()[0].toMap()["seat"].toInt(), 1);
  EXPECT_TRUE(screen->corners()[0].toMap()["showsDie"].toBool());
  EXPECT_FALSE(screen->corners()[0].toMap()["dieEnabled"].toBool());
  EXPECT_FALSE(screen->corners()[3].toMap()["showsDie"].toBool());
}

TEST_F(ScreenFixture, TheFinishedPanelNamesTheWinnerAndOffersPlayAgainAndHome) {
  // The order of finishing is seat 2, then seat 0. The panel calls them by colour, Blue and Green,
  // and not by the names stored in the match.
  play(finishedBy(freshState(Ruleset::classic), {2, 0}));
  EXPECT_EQ(screen->status(), GameScreenState::Status::Finished);
  EXPECT_EQ(screen->winnerTitle(), "Blue wins!");
  EXPECT_EQ(screen->rankingLine(), "#1 Blue \u00B7 #2 Green");
  EXPECT_EQ(screen->playAgainLabel(), "PLAY AGAIN");
  EXPECT_TRUE(screen->playAgainEnabled());
  EXPECT_TRUE(screen->homeEnabled());

  // What the panel offered at each drawing while the new match started.
  struct Seen {
    QString label;
    bool playAgain;
    bool home;
  };
  std::vector<Seen> seen;
  // Recorded at each change, because the STARTING label is gone again by the time the clock has
  // been advanced.
  QObject::connect(screen.get(), &GameScreenState::changed, screen.get(), [&] {
    seen.push_back({screen->playAgainLabel(), screen->playAgainEnabled(), screen->homeEnabled()});
  });
  screen->pressPlayAgain();
  harness.advance(1s);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().label, "STARTING\u2026");
  EXPECT_FALSE(seen.front().playAgain);
  EXPECT_FALSE(seen.front().home);
  EXPECT_FALSE(controller().state()->over());
  EXPECT_EQ(screen->status(), GameScreenState::Status::None);
  EXPECT_EQ(screen->playAgainLabel(), "PLAY AGAIN");
}

TEST_F(ScreenFixture, ATokenWithOneMovePlaysItAndOneWithSeveralAsksWhichMove) {
  TokenGrid tokens = yards();
  tokens[0][1] = 10;
  play(withPosition(freshState(Ruleset::varnesian), tokens, 0, {6, 3}, false));

  // Token 0 is in the yard: the six takes it out, no sheet.
  harness.settle(screen->selectToken(0));
  EXPECT_TRUE(opened.empty());
  // Square 0 is where a token enters from the yard; this spends the six and leaves only the 3 in
  // the bank, so token 1 goes from 10 to 13.
  EXPECT_EQ(controller().state()->tokens()[0][0], 0);
  harness.advance(2s);

  // Token 1 may move 3 (the six is spent): one move again.
  harness.settle(screen->selectToken(1));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(controller().state()->tokens()[0][1], 13);
}

TEST_F(ScreenFixture, TheMoveSheetOffersTheCandidatesAndPlaysTheChosenOne) {
  TokenGrid tokens = yards();
  tokens[0][1] = 10;
  play(withPosition(freshState(Ruleset::varnesian), tokens, 0, {6, 3}, false));

  answers = {QVariant()};  // dismissed: nothing moves
  harness.settle(screen->selectToken(1));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], GameScreenState::moveSheetSource());
  const QVariantList lines = openedWith[0]["lines"].toList();
  // Two banked dice give three moves: 6, 3, or both together for 9.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1].toMap()["title"], "Move 9 steps");
  EXPECT_EQ(lines[1].toMap()["subtitle"], "Use 6 + 3");
  EXPECT_EQ(controller().state()->tokens()[0][1], 10);

  answers = {1};
  harness.settle(screen->selectToken(1));
  EXPECT_EQ(controller().state()->tokens()[0][1], 19);
}

TEST_F(ScreenFixture, TokenTapsAreIgnoredWhenNotAllowed) {
  TokenGrid tokens = yards();
  tokens[0][1] = 10;
  const MatchState state = withPosition(freshState(Ruleset::varnesian), tokens, 0, {3}, false);
  play(state);
  // The 3 could take token 1 to 13, so only the pause can be what holds it back.
  controller().pause();
  harness.settle(screen->selectToken(1));
  EXPECT_EQ(controller().state()->tokens()[0][1], 10);
  harness.settle(controller().resume());
  // Token 2 is in the yard and the bank holds no six. An unchanged revision shows that nothing at
  // all was played.
  harness.settle(screen->selectToken(2));  // a token with no move
  EXPECT_EQ(controller().state()->revision(), state.revision());
  EXPECT_TRUE(opened.empty());
}

TEST_F(ScreenFixture, ABankedDieOffersTheTokensAndFollowsTheChoice) {
  TokenGrid tokens = yards();
  tokens[0][0] = 12;
  tokens[0][2] = 20;
  play(withPosition(freshState(Ruleset::varnesian), tokens, 0, {3, 2}, false));
  EXPECT_EQ(screen->bankedDice(), 2);
  EXPECT_TRUE(screen->bankTapEnabled());

  answers = {QVariant()};
  harness.settle(screen->chooseToken(screen->legalMoves()));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], GameScreenState::tokenSheetSource());
  const QVariantList lines = openedWith[0]["lines"].toList();
  ASSERT_EQ(lines.size(), 2);
  // Titles count tokens from 1, so indices 0 and 2 appear as Token 1 and Token 3; the two tokens
  // in the yard have no move and get no line.
  EXPECT_EQ(lines[0].toMap()["title"], "Token 1");
  EXPECT_EQ(lines[1].toMap()["title"], "Token 3");
  EXPECT_EQ(controller().state()->revision(), 1);

  // Token 3 (index 2) has three moves: 3, 2 and both; the move sheet follows.
  answers = {2, 0};
  harness.settle(screen->chooseToken(screen->legalMoves()));
  // One sheet from the dismissed attempt above, then the token sheet and the move sheet of this
  // one.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[2], GameScreenState::moveSheetSource());
  // Each of the three moves leaves square 20, for 23, 22 or 25, so the check does not depend on
  // their order in the sheet.
  EXPECT_NE(controller().state()->tokens()[0][2], 20);
}

}  // namespace
}  // namespace ludo

/*
 * Drives the home page inside a real window and page stack, and checks what its buttons open, what
 * it offers for a saved match and how it lays itself out. A test that needs a saved match writes
 * it before open(), because the restore begins once the page has been created. After that it acts
 * through clicks, keys or direct calls on HomeScreenState, lets the stack settle with waitIdle(),
 * and reads the outcome from the navigator's depth and from QML properties. A depth of 1 means
 * that only the home page is on the stack.
 */
#include "focus_ring.h"
#include "home/home_screen_state.h"
#include "ludo_core/match_state.h"
#include "monetization/ad_service.h"
#include "platform/wait_for_task.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

using testing::QuickScene;
using testing::ScreenFixture;

// The home screen as the root page; FakeSetup.qml and FakeGame.qml stand in for the pages it opens.
struct Home : ScreenFixture {
  explicit Home(QSize size = {1080, 800}, const QString& startupError = {}, bool bindStore = true)
      : ScreenFixture("HomeScreen { app: scene.app }", size, startupError, bindStore) {}

  // Goes through the scene, so build() or open() must have run first. The result is null when no
  // home page is found.
  HomeScreenState* state() const {
    QQuickItem* home = find("home-screen");
    return home ? home->property("homeState").value<HomeScreenState*>() : nullptr;
  }
  // Writes to the state object of the live page, so it has to follow build() or open() and come
  // before the tap that opens a page. The fakes keep the properties they were given, which lets a
  // test read them back.
  void useFakePages() {
    state()->setSetupPage(QStringLiteral("qrc:/test/FakeSetup.qml"));
    state()->setGamePage(QStringLiteral("qrc:/test/FakeGame.qml"));
  }
  // The finished match is not played out: it is a new game copied with the four tokens of row 0 on
  // 56 and 0 as the only entry of the ranks.
  void saveMatch(bool over) {
    MatchState state =
        MatchState::newGame({0, 2}, "Ada", 0, Ruleset::varnesian, {false, true, true, true});
    if (over) {
      MatchState::Changes changes;
      TokenGrid tokens = state.tokens();
      tokens[0] = {56, 56, 56, 56};
      changes.tokens = tokens;
      changes.ranks = std::vector<int>{0};
      state = state.copy(changes);
    }
    // Blocks until the write is done, so an open() that follows finds the match.
    waitForTask(store->saveMatch("1700000000000000", state, false));
  }
  // Both cards hold a button with the same object name, so the search starts at the card and not
  // at the window.
  QQuickItem* cardButton(const char* card) const {
    return QuickScene::findItem(find(card), QStringLiteral("mode-card-button"));
  }
};

TEST(HomeScreenTest, BecomesReadyAfterTheRestoreAndThenTheCardsAct) {
  Home home;
  ASSERT_TRUE(home.open());
  HomeScreenState* state = home.state();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->ready());
  EXPECT_FALSE(state->opening());
  EXPECT_FALSE(home.find("home-continue")->isVisible()) << "no saved match, no continue button";
  EXPECT_TRUE(home.cardButton("mode-card-computer")->isEnabled());
  EXPECT_TRUE(home.cardButton("mode-card-local")->isEnabled());
}

TEST(HomeScreenTest, BeforeTheRestoreHasFinishedTheCardsDoNothing) {
  Home home;
  // Uses build() and not open(): the event loop has not turned yet, which keeps the page in its
  // state from before the restore.
  ASSERT_TRUE(home.build());
  HomeScreenState* state = home.state();
  ASSERT_FALSE(state->ready()) << "the restore runs after creation has returned";
  EXPECT_FALSE(home.cardButton("mode-card-computer")->isEnabled());
  home.useFakePages();
  // The direct call and the invoked press both go round the disabled button, so the state itself
  // has to refuse them too.
  state->chooseMode(true);
  QMetaObject::invokeMethod(home.find("mode-card-local"), "press");
  EXPECT_EQ(home.nav->depth(), 1);

  // Waiting turns the event loop, and that lets the queued restore run.
  EXPECT_TRUE(QTest::qWaitFor([&] { return state->ready(); }, 10000));
  EXPECT_TRUE(home.cardButton("mode-card-computer")->isEnabled());
}

TEST(HomeScreenTest, TheContinueButtonNamesWhatTheSavedMatchOffers) {
  struct Case {
    bool over;
    const char* label;
  };
  for (const Case& c : {Case{false, "Continue Last Game"}, Case{true, "View Last Result"}}) {
    SCOPED_TRACE(c.label);
    // A new fixture for each case brings its own temporary folder, so the match of one case cannot
    // leak into the next.
    Home home;
    home.saveMatch(c.over);
    ASSERT_TRUE(home.open());
    EXPECT_TRUE(home.state()->ready());
    EXPECT_TRUE(home.controller().paused()) << "restored paused";
    QQuickItem* button = home.find("home-continue");
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->property("text").toString(), c.label);
  }
}

TEST(HomeScreenTest, TwoQuickTapsOnContinueOpenOneGameScreen) {
  Home home;
  home.saveMatch(false);
  ASSERT_TRUE(home.open());
  home.useFakePages();
  QQuickItem* button = home.find("home-continue");
  home.doubleTap(button);
  home.waitIdle();
  EXPECT_EQ(home.nav->depth(), 2);
  QQuickItem* game = home.nav->currentPage();
  EXPECT_EQ(game->objectName(), "fake-game");
  EXPECT_EQ(game->property("scope").value<QObject*>(), home.scope);
  EXPECT_EQ(game->property("adService").value<QObject*>(), home.app->adService().get());
  // The opening flag outlasts the transition: it holds for as long as the game page is on the
  // stack, and that is what keeps the button disabled.
  EXPECT_TRUE(home.state()->opening());
  EXPECT_FALSE(button->isEnabled());

  home.nav->close(game);
  home.waitIdle();
  EXPECT_EQ(home.nav->depth(), 1);
  EXPECT_FALSE(home.state()->opening());
  EXPECT_TRUE(button->isEnabled()) << "enabled again once the game screen has closed";
}

// The result handed to close() decides what follows. With true the depth goes from 2 to 1 and back
// to 2 as the game page replaces the setup page; with false or no result it stays at 1.
TEST(HomeScreenTest, TheSetupPageLeadsToTheGameScreenOnlyWithTheResultTrue) {
  struct Case {
    const char* card;
    bool computer;
    QVariant result;
    int depthAfter;
  };
  const Case cases[] = {
      {"mode-card-computer", true, QVariant(), 1},  // closed with its back button
      {"mode-card-local", false, QVariant(false), 1},
      {"mode-card-computer", true, QVariant(true), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " " + c.result.toString().toStdString());
    Home home;
    ASSERT_TRUE(home.open());
    home.useFakePages();
    home.click(home.find(c.card));
    home.waitIdle();
    QQuickItem* setup = home.nav->currentPage();
    ASSERT_EQ(setup->objectName(), "fake-setup");
    EXPECT_EQ(setup->property("computer").toBool(), c.computer);
    EXPECT_EQ(setup->property("playerName").toString(), "Guest");
    home.nav->close(setup, c.result);
    home.waitIdle();
    EXPECT_EQ(home.nav->depth(), c.depthAfter);
    // Depth 2 alone would also fit a setup page that had never closed, so the name of the top page
    // is checked as well.
    if (c.depthAfter == 2) {
      EXPECT_EQ(home.nav->currentPage()->objectName(), "fake-game");
    }
  }
}

TEST(HomeScreenTest, ASecondTapOnACardWhileItsSetupPageOpensStacksNoSecondOne) {
  Home home;
  ASSERT_TRUE(home.open());
  home.useFakePages();
  // Both calls come before the event loop turns again, so the second meets a page that is still
  // opening. They ask for different modes, and the computer flag below shows that the first one
  // won.
  home.state()->chooseMode(true);
  home.state()->chooseMode(false);
  home.waitIdle();
  EXPECT_EQ(home.nav->depth(), 2);
  EXPECT_TRUE(home.nav->currentPage()->property("computer").toBool());
}

TEST(HomeScreenTest, TheKeyboardReachesAndPressesTheModeCards) {
  Home home;
  ASSERT_TRUE(home.open());
  home.useFakePages();
  QQuickItem* local = home.find("mode-card-local");
  EXPECT_TRUE(local->activeFocusOnTab());
  local->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&home.window(), Qt::Key_Space);
  home.waitIdle();
  ASSERT_EQ(home.nav->depth(), 2);
  // False here proves that the key pressed the local card, not just any card.
  EXPECT_FALSE(home.nav->currentPage()->property("computer").toBool());
}

// Every control of the page, "View Last Result" included, shows the one gold ring when Tab
// reaches it.
TEST(HomeScreenTest, TabShowsTheGoldRingOnEveryControl) {
  Home home;
  home.saveMatch(true);
  ASSERT_TRUE(home.open());
  ASSERT_TRUE(QTest::qWaitFor([&] { return home.state()->ready(); }));
  QStringList reached;
  // Eight presses for the eight names below: a repeated stop, or one on some other control, would
  // leave a name out of the list. The order of the stops is not checked.
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(&home.window(), Qt::Key_Tab);
    QQuickItem* focused = home.window().activeFocusItem();
    ASSERT_TRUE(focused);
    reached << focused->objectName();
    EXPECT_TRUE(testing::goldRingShown(focused)) << focused->objectName().toStdString();
  }
  for (const char* control :
       {"home-profile", "home-settings", "mode-card-computer", "mode-card-local", "home-continue",
        "home-rules-button", "home-records-button", "home-customize-button"})
    EXPECT_TRUE(reached.contains(control)) << control << " in " << reached.join(", ").toStdString();
}

TEST(HomeScreenTest, TheMiddleAreaIsCompactBelow470) {
  EXPECT_TRUE(HomeScreenState::compact(469));
  EXPECT_FALSE(HomeScreenState::compact(470));

  // The window heights that give the middle area exactly 469 and 470.
  Home probe;
  ASSERT_TRUE(probe.open());
  // Everything in the window that is not the middle area. If the middle were 600 high, this would
  // be 200, and a window 669 high would give a middle of 469. It relies on that remainder staying
  // the same at other window heights.
  const double chrome = 800 - probe.find("home-middle")->height();

  struct Case {
    double middle;
    double logo;
    double picture;
    bool sideBySide;
  };
  for (const Case& c : {Case{469, 95, 100, true}, Case{470, 115, 125, false}}) {
    SCOPED_TRACE(c.middle);
    Home home(QSize(1080, int(c.middle + chrome)));
    ASSERT_TRUE(home.open());
    QQuickItem* middle = home.find("home-middle");
    EXPECT_EQ(middle->height(), c.middle);
    EXPECT_EQ(middle->property("compact").toBool(), c.middle < 470);
    EXPECT_EQ(home.find("home-logo")->height(), c.logo);
    QQuickItem* computer = home.find("mode-card-computer");
    QQuickItem* local = home.find("mode-card-local");
    EXPECT_EQ(QuickScene::findItem(computer, "mode-card-image")->height(), c.picture);
    // Equal y means the cards stand in a row, as in the compact layout; equal x means they stand
    // in a column. Their width is 220 either way.
    EXPECT_EQ(computer->y() == local->y(), c.sideBySide);
    EXPECT_EQ(computer->x() == local->x(), !c.sideBySide);
    EXPECT_EQ(computer->width(), 220);
  }
}

TEST(HomeScreenTest, TheTopRowShowsTheStoredNameOrGuest) {
  Home home;
  ASSERT_TRUE(home.open());
  QQuickItem* name = home.find("home-name");
  EXPECT_EQ(name->property("text").toString(), "Guest");
  // Writes the preference behind the page's back, so the page has to be told to read it again with
  // refresh().
  waitForTask(home.prefs->writeString("profile.name", "Ada Lovelace"));
  home.state()->refresh();
  EXPECT_EQ(name->property("text").toString(), "Ada Lovelace");
}

TEST(HomeScreenTest, RegisteringWithAStartUpErrorShowsItAndOpensNothing) {
  const QString error = "Account services could not start. Check your connection and restart.";
  Home home(QSize(1080, 800), error);
  ASSERT_TRUE(home.open());
  home.state()->openRegister();
  EXPECT_TRUE(QTest::qWaitFor([&] { return home.snackBarText() == error; }, 10000))
      << home.snackBarText().toStdString();
  EXPECT_EQ(home.nav->depth(), 1);
}

TEST(HomeScreenTest, ARestoreThatFailsStillLetsThePlayerStart) {
  // The controller cannot reach the store, so its restore fails with an error; the home screen
  // must not stay asleep. What becomes of the saved match is the store's to decide, and the
  // store was never asked: the document stays.
  Home home(QSize(1080, 800), {}, /*bindStore=*/false);
  // Only the scope's provider is unbound. The fixture's own store object still works, so the test
  // can write and read the document directly.
  waitForTask(home.store->write("match", Json::object({{"id", 7}})));
  ASSERT_TRUE(home.store->readText(LocalStore::kMatch));
  ASSERT_TRUE(home.open());
  EXPECT_TRUE(QTest::qWaitFor([&] { return home.state()->ready(); }, 10000));
  EXPECT_FALSE(home.state()->hasMatch());
  EXPECT_TRUE(home.store->readText(LocalStore::kMatch)) << "the home screen deletes nothing";
  EXPECT_TRUE(home.cardButton("mode-card-computer")->isEnabled());
}

TEST(HomeScreenTest, AnUnreadableSavedMatchIsDroppedAndTheHomeScreenIsReady) {
  Home home;
  // Puts raw text under the store's own key, past the store's JSON writing, since a write through
  // the store takes a Json value. Here the controller does reach the store, and the broken entry
  // must be gone afterwards.
  waitForTask(home.prefs->writeString(LocalStore::key("match"), "{not json"));
  ASSERT_TRUE(home.open());
  EXPECT_TRUE(home.state()->ready());
  EXPECT_FALSE(home.find("home-continue")->isVisible());
  EXPECT_FALSE(home.prefs->readString(LocalStore::key("match")));
}

}  // namespace
}  // namespace ludo

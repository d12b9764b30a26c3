/*
 * Opens the setup page on a page stack, works it with mouse and keyboard, and checks the page's
 * state, what its tiles show and the match the controller ends up with. `SetupPage` does the
 * shared work: `openWith` pushes the page and fills `page` and `state`, which are null before, and
 * `run` stores what the push returns once the page closes. Tests that start a match or go back
 * call `waitIdle` before they read `result`, because the start and the page stack both take time.
 */
#include "focus_ring.h"
#include "frame_wait.h"
#include "ludo_core/match_state.h"
#include "platform/wait_for_task.h"
#include "screen_fixture.h"
#include "setup/setup_screen_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ludo {
namespace {

using testing::QuickScene;
using testing::ScreenFixture;

// The setup page pushed over a plain root page, as the home screen pushes it.
struct SetupPage : ScreenFixture {
  // With `bindStore` false the start of a match fails, which the test of a failing start uses.
  explicit SetupPage(bool bindStore = true)
      : ScreenFixture("Item { objectName: \"root-page\" }", {1080, 800}, {}, bindStore) {}

  // Empty while the page is open. Once it has closed this holds true after PLAY, or an invalid
  // QVariant after the back button, so "closed without a result" and "not closed" stay apart.
  std::optional<QVariant> result;
  QQuickItem* page = nullptr;
  SetupScreenState* state = nullptr;

  // Waits at the push for as long as the page is open. The properties come by value because a
  // coroutine keeps its own copy of such a parameter, while a reference to the caller's temporary
  // would dangle after the first wait.
  QCoro::Task<> run(QVariantMap properties) {
    result = co_await nav->push(QStringLiteral("qrc:/Ludo/Setup/qml/SetupScreen.qml"), properties);
  }
  QCoro::Task<> pushed;

  bool openWith(bool computer) {
    if (!open()) return false;
    pushed = run({{"app", QVariant::fromValue(app)},
                  {"computer", computer},
                  {"playerName", QStringLiteral("Ada")}});
    // The push has to settle first, so that the current page is the setup page and not the root
    // below it.
    waitIdle();
    page = nav->currentPage();
    state = page ? page->property("setupState").value<SetupScreenState*>() : nullptr;
    return state != nullptr;
  }
  // Looks for the name inside the setup page only. A failed ASSERT here leaves just this function,
  // so the test itself goes on after it.
  void tap(const QString& name) {
    QQuickItem* item = find(name, page);
    ASSERT_NE(item, nullptr) << name.toStdString();
    click(item);
    // The page reacts to a tap at once; the next frame shows what it changed.
    ASSERT_TRUE(testing::waitForFrame(window())) << "no frame after tapping " << name.toStdString();
  }
  std::vector<int> seats() const { return state->seats(); }
};

// Covers the defaults: colour 3 and two players give seats 3 and (3 + 2) % 4 = 1, and that order
// reaches the match unchanged.
TEST(SetupScreenTest, AgainstTheComputerUntouchedPlaysYellowAgainstRed) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(true));
  EXPECT_EQ(setup.state->count(), 2);
  EXPECT_EQ(setup.seats(), (std::vector{3, 1}));
  EXPECT_EQ(setup.state->ruleset(), Ruleset::varnesian);
  EXPECT_EQ(setup.find("setup-title", setup.page)->property("text").toString(), "VS COMPUTER");

  setup.tap("setup-play");
  setup.waitIdle();
  ASSERT_TRUE(setup.result);
  EXPECT_EQ(*setup.result, QVariant(true));
  const auto& match = setup.controller().state();
  ASSERT_TRUE(match);
  EXPECT_EQ(match->active(), (std::vector{3, 1}));
  // Every seat but the player's is flagged as a computer, also 0 and 2, which do not play.
  EXPECT_EQ(match->bots(), (SeatFlags{true, true, true, false}));
  EXPECT_EQ(match->playerColor(), 3);
  EXPECT_EQ(match->rules(), Ruleset::varnesian);
  EXPECT_EQ(match->difficulty(), Difficulty::medium);
  EXPECT_EQ(match->names()[3], "Ada");
  EXPECT_FALSE(setup.controller().verified());
}

TEST(SetupScreenTest, AgainstTheComputerTheSeatsFollowColourAndCount) {
  struct Case {
    int color;
    int count;
    std::vector<int> seats;
  };
  // One page serves all the cases, so each starts from the choices of the one before and taps both
  // colour and count. {3, 3} checks the wrap past the last seat: 3, then (3 + 1) % 4 = 0, then (3
  // + 2) % 4 = 1. {2, 4} checks that four players are listed from seat 0 and not from the
  // player's.
  const Case cases[] = {
      {0, 3, {0, 1, 2}}, {1, 2, {1, 3}}, {2, 4, {0, 1, 2, 3}}, {3, 3, {3, 0, 1}}, {0, 2, {0, 2}},
  };
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(true));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.color << " " << c.count);
    setup.tap(QStringLiteral("color-disc-%1").arg(c.color));
    setup.tap(QStringLiteral("count-tile-%1").arg(c.count));
    EXPECT_EQ(setup.state->playerColor(), c.color);
    EXPECT_EQ(setup.state->count(), c.count);
    EXPECT_EQ(setup.seats(), c.seats);
  }
}

TEST(SetupScreenTest, LocallyUntouchedFourPeoplePlayAndTheFirstSeatIsThePlayers) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(false));
  EXPECT_EQ(setup.state->count(), 4);
  EXPECT_EQ(setup.seats(), (std::vector{0, 1, 2, 3}));
  EXPECT_EQ(setup.find("setup-title", setup.page)->property("text").toString(),
            "LOCAL MULTIPLAYER");
  setup.tap("setup-play");
  setup.waitIdle();
  ASSERT_TRUE(setup.result);
  // The page's own colour is still 3 here; locally the player is the first human seat instead.
  EXPECT_EQ(setup.controller().state()->playerColor(), 0);
  EXPECT_EQ(setup.controller().state()->bots(), (SeatFlags{false, false, false, false}));
}

TEST(SetupScreenTest, SeatTilesCycleHumanComputerNothingAndRefuseToBreakTheRules) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(false));
  // What the tile itself shows, not only what the state holds.
  auto word = [&](int seat) {
    QQuickItem* tile = setup.find(QStringLiteral("setup-seat-%1").arg(seat), setup.page);
    return QuickScene::findItem(tile, "setup-seat-word")->property("text").toString();
  };

  // Two players: Green and Blue; Blue becomes a computer.
  setup.tap("count-tile-2");
  EXPECT_EQ(setup.seats(), (std::vector{0, 2}));
  setup.tap("setup-seat-2");
  EXPECT_EQ(word(2), "Computer");

  // Green is the only human left: refused, nothing changes.
  setup.tap("setup-seat-0");
  EXPECT_EQ(setup.snackBarText(), SetupScreenState::kKeepHuman);
  EXPECT_EQ(word(0), "Human");

  // Only two seats take part: Blue cannot leave.
  setup.tap("setup-seat-2");
  EXPECT_EQ(setup.snackBarText(), SetupScreenState::kKeepTwo);
  EXPECT_EQ(word(2), "Computer");
  EXPECT_EQ(setup.seats(), (std::vector{0, 2}));
  EXPECT_EQ(setup.state->count(), 2);

  // Red joins as a person, then Blue may go: the count follows the seats taking part.
  setup.tap("setup-seat-1");
  EXPECT_EQ(word(1), "Human");
  EXPECT_EQ(setup.state->count(), 3);
  setup.tap("setup-seat-2");
  EXPECT_EQ(word(2), "Nothing");
  EXPECT_EQ(setup.state->count(), 2);
  // The tile of a seat nobody takes is dimmed, but it still takes the tap that brings the seat
  // back.
  EXPECT_EQ(setup.find("setup-seat-2", setup.page)->opacity(), 0.45);
  setup.tap("setup-seat-2");
  // The seat left as a computer, so this also checks that its old flag was cleared on the way
  // back.
  EXPECT_EQ(word(2), "Human") << "back from Nothing as a person";
  EXPECT_EQ(setup.state->count(), 3);
}

TEST(SetupScreenTest, ACountThatLeavesOnlyComputersMakesTheFirstSeatHuman) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(false));
  // Both taps are accepted because seats 1 and 3 are still human at this point. The count of 2
  // then drops those two, and only the computers at 0 and 2 would be left.
  setup.tap("setup-seat-0");  // Green: Computer
  setup.tap("setup-seat-2");  // Blue: Computer
  setup.tap("count-tile-2");
  EXPECT_EQ(setup.seats(), (std::vector{0, 2}));
  EXPECT_EQ(setup.state->seatWord(0), "Human");
  EXPECT_EQ(setup.state->seatWord(2), "Computer");
}

TEST(SetupScreenTest, PlayStartsWithTheSeatsTakingPartAndTheFirstHumanAsThePlayer) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(false));
  // Two taps take the seat from Human through Computer to Nothing. That sets its computer flag on
  // the way, which is why the match below has true for seat 0 although it does not play.
  setup.tap("setup-seat-0");
  setup.tap("setup-seat-0");
  EXPECT_EQ(setup.state->seatWord(0), "Nothing");
  setup.tap("ruleset-classic");
  EXPECT_EQ(setup.state->ruleset(), Ruleset::classic);
  setup.tap("setup-play");
  setup.waitIdle();
  ASSERT_TRUE(setup.result);
  const auto& match = setup.controller().state();
  EXPECT_EQ(match->active(), (std::vector{1, 2, 3}));
  // Seat 0 is out, so the first human among 1, 2 and 3 is the player.
  EXPECT_EQ(match->playerColor(), 1);
  EXPECT_EQ(match->bots(), (SeatFlags{true, false, false, false}))
      << "a seat that does not take part keeps its computer flag";
  EXPECT_EQ(match->rules(), Ruleset::classic);
}

TEST(SetupScreenTest, PlayReplacesAStoredMatch) {
  SetupPage setup;
  const MatchState old =
      MatchState::newGame({0, 1}, "Old", 0, Ruleset::classic, {false, true, true, true});
  waitForTask(setup.store->saveMatch("1", old, false));
  ASSERT_TRUE(setup.openWith(true));
  // `play` abandons a match only if the controller holds one, so the stored match is loaded into
  // it before PLAY is tapped.
  waitForTask(setup.controller().restore());
  ASSERT_TRUE(setup.controller().state());
  setup.tap("setup-play");
  setup.waitIdle();
  const std::optional<Json> saved = waitForTask(setup.store->read(LocalStore::kMatch));
  ASSERT_TRUE(saved);
  // The stored id is no longer the "1" saved above, and it equals the controller's id, so the
  // store holds the new match and not the old one.
  EXPECT_NE(saved->at("id").get<std::string>(), "1");
  EXPECT_EQ(setup.controller().id(), saved->at("id").get<std::string>());
  EXPECT_EQ(setup.controller().state()->active(), (std::vector{3, 1}));
}

// The first tap sets `_starting` before it returns, so the second finds it set and `play` ends at
// once. A depth of 1 shows that the setup page closed and the root page stayed.
TEST(SetupScreenTest, TwoQuickTapsOnPlayStartOneMatch) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(true));
  setup.doubleTap(setup.find("setup-play", setup.page));
  setup.waitIdle();
  EXPECT_EQ(setup.controller().matchGen(), 1);
  EXPECT_EQ(setup.nav->depth(), 1);
}

TEST(SetupScreenTest, AStartThatFailsIsReportedAndTheControlsComeBack) {
  SetupPage setup(/*bindStore=*/false);
  ASSERT_TRUE(setup.openWith(true));
  setup.tap("setup-play");
  // The page does not close here, so the wait watches for the message and for `starting` to drop,
  // for ten seconds at most.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !setup.snackBarText().isEmpty() && !setup.state->starting(); }, 10000));
  EXPECT_FALSE(setup.result) << "the page stays";
  EXPECT_FALSE(setup.state->starting());
  EXPECT_FALSE(setup.snackBarText().isEmpty());
  EXPECT_EQ(setup.state->playLabel(), "PLAY");
  EXPECT_TRUE(setup.find("setup-play", setup.page)->isEnabled());
}

TEST(SetupScreenTest, TheBackButtonClosesWithoutAResultAndStartsNothing) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(true));
  setup.tap("setup-back");
  setup.waitIdle();
  ASSERT_TRUE(setup.result);
  // A result has arrived, so the page did close, but it carries no value, unlike the true that
  // PLAY gives.
  EXPECT_FALSE(setup.result->isValid());
  EXPECT_FALSE(setup.controller().state());
}

// Space and Return are each tried on a different kind of tile. The count of 3 keeps seat 1 in play
// as a person, so Return moves it on to Computer.
TEST(SetupScreenTest, TilesTakeTheKeyboard) {
  SetupPage setup;
  ASSERT_TRUE(setup.openWith(false));
  QQuickItem* tile = setup.find("count-tile-3", setup.page);
  tile->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&setup.window(), Qt::Key_Space);
  EXPECT_EQ(setup.state->count(), 3);
  QQuickItem* seat = setup.find("setup-seat-1", setup.page);
  seat->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(&setup.window(), Qt::Key_Return);
  EXPECT_EQ(setup.state->seatWord(1), "Computer");
}

// The tiles, discs and segments wear the same gold ring as every other control of the game.
TEST(SetupScreenTest, TabShowsTheGoldRingOnEveryControl) {
  // Both modes are needed, since the colour discs are looked for against the computer and the seat
  // tiles in local play.
  for (bool computer : {true, false}) {
    SetupPage setup;
    ASSERT_TRUE(setup.openWith(computer));
    QStringList reached;
    // The ring is checked at every stop of the twelve Tab presses, and the names are gathered
    // along the way.
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(&setup.window(), Qt::Key_Tab);
      QQuickItem* focused = setup.window().activeFocusItem();
      ASSERT_TRUE(focused);
      reached << focused->objectName();
      EXPECT_TRUE(testing::goldRingShown(focused))
          << focused->objectName().toStdString() << (computer ? " against the computer" : " local");
    }
    // The ring check sees only what Tab reaches, so this makes sure that the count tiles, the
    // rules and the colours or seats were among the stops.
    for (const char* control : {"count-tile-2", "count-tile-4", "ruleset-classic",
                                computer ? "color-disc-0" : "setup-seat-0"})
      EXPECT_TRUE(reached.contains(control))
          << control << " in " << reached.join(", ").toStdString();
  }
}

}  // namespace
}  // namespace ludo

/*
 * Runs the game page in a window with a harnessed controller behind it and compares the items
 * shown with the controller's and the page's own state. A test loads its match first, then builds
 * the scene and pushes the page. Two clocks are at work: harness.advance moves the controller's
 * time, while the waits run the Qt event loop for animations and posted work, so a step that
 * depends on both needs both. The harness is declared before the scene and so outlives it, because
 * the pushed page is given a pointer to the harness's container. The last test uses the page only
 * as a host for a modal dialog.
 */
#include "screen_scene.h"

#include "game_screen/board_layout.h"
#include "game_screen/game_texts.h"
#include "game_screen/seat_panels.h"
#include "ludo_core/ludo_engine.h"
#include "rendering/original_board.h"
#include "theme/show_modal.h"

#include <gtest/gtest.h>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QSignalSpy>

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::ControllerHarness;
using testing::finishedBy;
using testing::freshState;
using testing::ScreenScene;
using testing::withPosition;
using testing::yards;

// Long enough for a loaded machine; a passing test never waits this long.
constexpr int kWaitMs = 10000;

// Handles events between checks, so animations and queued calls go on while it polls. It returns
// false on timeout instead of failing by itself, hence the nodiscard: a dropped result would hide
// the timeout.
template <class Condition>
[[nodiscard]] bool waitUntil(Condition condition) {
  return QTest::qWaitFor(condition, kWaitMs);
}

// Until the sheet or dialog `name` has finished rising and been laid out, drawn in a frame; it
// takes taps and keys where it shows from then on.
[[nodiscard]] bool waitOpened(ScreenScene& scene, const char* name) {
  // The order matters: the flag is polled first, and only once it holds is a frame awaited, so the
  // frame drawn is one with the sheet fully open. The current page is read afresh at each poll.
  return waitUntil([&] {
           // A sheet belongs to the page that opened it.
           QQuickItem* page = scene.navigator()->currentPage();
           // Looked up as a plain object below the page, since scene.find returns only items that
           // are shown. A missing sheet counts as not opened yet, so the poll simply goes on.
           QObject* popup = page ? page->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
           return popup && popup->property("opened").toBool();
         }) &&
         scene.waitForFrame();
}

TEST(GameScreenPageTest, OpensAStoredMatchResumedAndKeysItsSeatsAndBank) {
  ControllerHarness harness;
  const MatchState state = withPosition(freshState(Ruleset::varnesian), yards(), 0, {6, 6}, true);
  harness.load(state);
  // Paused before the page exists, so finding the controller running later proves that opening the
  // page resumed it.
  harness.controller().pause();
  ScreenScene scene;
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  ASSERT_TRUE(scene.pushGame(harness));
  // Resumed after the first frame without a tap.
  EXPECT_TRUE(scene.waitFor([&] { return !harness.controller().paused(); }));

  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_TRUE(scene.find(QStringLiteral("player-seat-%1").arg(seat))) << seat;
  }
  QQuickItem* bank = scene.find(QStringLiteral("roll-bank"));
  ASSERT_TRUE(bank);
  EXPECT_EQ(bank->height(), 48);
  // The middle number is the die's place in the bank. It keeps the names of two equal sixes apart,
  // 0:0:6 and 0:1:6.
  EXPECT_TRUE(scene.find(QStringLiteral("0:0:6")));
  EXPECT_TRUE(scene.find(QStringLiteral("0:1:6")));
  QQuickItem* board = scene.find(QStringLiteral("board"));
  ASSERT_TRUE(board);
  // 1080 x 800: the column is 960 wide, so B = min(936 - 360, H - 48 - 12) = 576.
  EXPECT_EQ(board->width(), 576);
  EXPECT_EQ(board->height(), 576);
  EXPECT_EQ(QQmlProperty::read(scene.find("game-mode"), "text").toString(), "Solo");
  EXPECT_EQ(QQmlProperty::read(scene.find("game-rules"), "text").toString(), "Normal game");
  scene.shoot("game-1080x800");

  for (QSize size : {QSize(360, 480), QSize(480, 900)}) {
    scene.resize(size);
    QQuickItem* arrangement = scene.find("board-arrangement");
    ASSERT_TRUE(arrangement);
    // Mapping to the scene applies any scale on the arrangement, so this is the width the player
    // sees. Half a pixel on either side is left for rounding.
    const QRectF shown = arrangement->mapRectToScene(arrangement->boundingRect());
    EXPECT_GE(shown.left(), -0.5);
    EXPECT_LE(shown.right(), size.width() + 0.5);
    scene.shoot(QStringLiteral("game-%1x%2").arg(size.width()).arg(size.height()));
  }
}

// The row must follow the bank while the page stays as it is: a new size alone lays the page
// out afresh, so nothing here resizes the window.
// The page puts everything where the screen's layout says, an absent seat's space included, in
// the wide and the tall arrangement.
TEST(GameScreenPageTest, EveryPartSitsWhereTheLayoutPutsIt) {
  ControllerHarness harness;
  // Seat 2 is left out so that one corner holds an absent seat's space, and two dice are banked so
  // that the bank row is open.
  harness.load(withPosition(freshState(Ruleset::varnesian, {false, true, true, true}, {0, 1, 3}),
                            yards(), 0, {6, 5}, false));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  ASSERT_TRUE(scene.pushGame(harness));
  GameScreenState* screen = scene.state();
  ASSERT_TRUE(screen);
  // Position and size in the parent's coordinates, before the arrangement's scale. The layout's
  // rectangles are unscaled too, so the two can be compared exactly; scene coordinates would
  // differ whenever the scale is not 1.
  const auto rectOf = [](const QQuickItem* item) {
    return QRectF(item->x(), item->y(), item->width(), item->height());
  };
  for (QSize size : {QSize(1080, 800), QSize(480, 900)}) {
    SCOPED_TRACE(::testing::Message() << size.width() << " x " << size.height());
    scene.resize(size);
    QQuickItem* area = scene.find("board-area");
    QQuickItem* arrangement = scene.find("board-arrangement");
    ASSERT_TRUE(area && arrangement);
    // Asks for the layout with the page's own area, dice count and corners. The test therefore
    // checks that page and layout agree, not that the layout's numbers are right.
    const BoardLayout lay = screen->layoutFor(area->width(), area->height(), screen->bankedDice(),
                                              screen->cornerPresent());
    EXPECT_EQ(lay.landscape, size.width() > size.height());
    EXPECT_EQ(lay.bank, 48);
    EXPECT_EQ(arrangement->width(), lay.width);
    EXPECT_EQ(arrangement->height(), lay.height);
    EXPECT_EQ(arrangement->scale(), lay.scale);
    EXPECT_EQ(rectOf(scene.find("board-stack")), lay.boardRect);
    EXPECT_EQ(rectOf(scene.find("roll-bank")), lay.bankRect);
    for (int corner = 0; corner < 4; ++corner) {
      // A corner's seat depends on how far the board is turned. A seat in play is named by its
      // seat number, but an absent one by its corner, so the name cannot be built from the corner
      // alone.
      const int seat = seatAtCorner(corner, screen->quarterTurns());
      const QString name = seat == 2 ? QStringLiteral("absent-seat-%1").arg(corner)
                                     : QStringLiteral("player-seat-%1").arg(seat);
      QQuickItem* panel = scene.find(name);
      ASSERT_TRUE(panel) << name.toStdString();
      EXPECT_EQ(rectOf(panel), lay.panelRects[static_cast<std::size_t>(corner)])
          << name.toStdString();
    }
  }
}

// Follows one bank from empty to two dice and back. The row and the board stack are looked up once
// and kept, so the same items must change height and place.
TEST(GameScreenPageTest, TheBankRowOpensForTwoBankedDiceAndClosesWhenTheyAreSpent) {
  ControllerHarness harness;
  harness.load(freshState(Ruleset::varnesian));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  ASSERT_TRUE(scene.pushGame(harness));
  GameScreenState* screen = scene.state();
  ASSERT_TRUE(screen);
  // Moves the controller's clock on by 50 ms at every poll, with Qt events handled in between. One
  // large step would not do the same, since a delay may start only after an earlier event has been
  // handled.
  const auto playUntil = [&](auto done) {
    return scene.waitFor([&] {
      harness.advance(50ms);
      return done();
    });
  };
  ASSERT_TRUE(playUntil([&] { return screen->rollEnabled(); }));
  QQuickItem* bank = scene.find(QStringLiteral("roll-bank"));
  QQuickItem* boardStack = scene.find(QStringLiteral("board-stack"));
  ASSERT_TRUE(bank && boardStack);
  EXPECT_EQ(bank->height(), 0);

  // The six leaves the player another roll and the five is banked beside it, which gives the two
  // dice that open the row. The die must be offered again before the second tap.
  harness.dice = {6, 5};
  for (int roll = 0; roll < 2; ++roll) {
    ASSERT_TRUE(playUntil([&] { return screen->rollEnabled(); })) << "roll " << roll;
    screen->tapDie();
  }
  // The count alone is not enough: the controller may still be finishing the roll when the second
  // die is already in the bank.
  ASSERT_TRUE(playUntil([&] { return screen->bankedDice() == 2 && !screen->busy(); }));
  EXPECT_TRUE(scene.waitFor([&] { return bank->height() == 48; }))
      << "the row is " << bank->height() << " high";
  EXPECT_TRUE(ScreenScene::findShown(bank, QStringLiteral("0:0:6")));
  EXPECT_TRUE(ScreenScene::findShown(bank, QStringLiteral("0:1:5")));
  // True of the wide arrangement used here, where the row rests directly on the board. The tall
  // one leaves a gap of 6 between them.
  EXPECT_EQ(boardStack->y(), bank->y() + 48) << "the board did not move down";
  scene.shoot("game-bank-row");

  // Spend the bank, both dice at once where a token can take them.
  while (screen->humanToMove() && screen->bankedDice() > 0) {
    // Read again on each pass, because the previous move changed the bank and the position.
    std::vector<Move> moves = screen->legalMoves();
    ASSERT_FALSE(moves.empty());
    const Move most = *std::max_element(
        moves.begin(), moves.end(),
        [](const Move& a, const Move& b) { return a.rolls.size() < b.rolls.size(); });
    // Taken before the launch. Right after it the page may not be busy yet, so only a changed
    // revision shows that the move has been applied.
    const int revision = harness.controller().state()->revision();
    harness.launch(harness.controller().move(most));
    ASSERT_TRUE(playUntil(
        [&] { return harness.controller().state()->revision() != revision && !screen->busy(); }));
  }
  EXPECT_TRUE(scene.waitFor([&] { return bank->height() == 0; }))
      << "the row is still " << bank->height() << " high";
  EXPECT_EQ(boardStack->y(), bank->y());
}

TEST(GameScreenPageTest, TappingTheDieRollsAndTheBackButtonAsksBeforeLeaving) {
  ControllerHarness harness;
  // Humans only, so no computer seat rolls dice the test has not lined up.
  harness.load(freshState(Ruleset::classic, {false, false, false, false}));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  QQuickItem* page = scene.pushGame(harness);
  ASSERT_TRUE(page);
  ASSERT_TRUE(scene.waitFor([&] { return !harness.controller().paused(); }));

  QQuickItem* die = scene.find("seat-dice-widget");
  ASSERT_TRUE(die);
  harness.dice = {2};
  scene.click(die);
  // The tap starts the roll at once, but it finishes only when the harness clock moves on.
  EXPECT_TRUE(harness.controller().busy());
  EXPECT_TRUE(harness.controller().rolling());
  harness.advance(3s);
  EXPECT_TRUE(waitUntil([&] { return !harness.controller().busy(); }));
  // Exactly one draw: the tap rolled once and nothing else took a die.
  EXPECT_EQ(harness.rollsDrawn, 1);

  // NO: the dialog closes and the match goes on.
  scene.click(scene.find("game-back"));
  QQuickItem* no = scene.find("leave-no");
  ASSERT_TRUE(no) << "no leave dialog";
  // Asking already pauses the match, before either answer is given.
  EXPECT_TRUE(harness.controller().paused());
  scene.shoot("game-leave-dialog");
  scene.click(no);
  EXPECT_TRUE(waitUntil([&] { return !harness.controller().paused(); }));
  EXPECT_EQ(scene.navigator()->currentPage(), page);

  // Escape is a back request: the same dialog; YES closes the page.
  scene.key(Qt::Key_Escape);
  QQuickItem* yes = scene.find("leave-yes");
  ASSERT_TRUE(yes) << "Escape did not ask; focus on "
                   << (scene.window().activeFocusItem()
                           ? scene.window().activeFocusItem()->metaObject()->className()
                           : "nothing");
  scene.click(yes);
  EXPECT_TRUE(waitUntil([&] { return scene.navigator()->depth() == 1; }));
  EXPECT_NE(scene.navigator()->currentPage(), page);
  EXPECT_EQ(scene.navigator()->depth(), 1);
  // Leaving closes the page, not the match: the controller stays paused and the document is still
  // there.
  EXPECT_TRUE(harness.controller().paused());
  EXPECT_TRUE(harness.document().has_value());
}

TEST(GameScreenPageTest, TheFinishedPanelPlaysAgainOnTheSamePage) {
  ControllerHarness harness;
  harness.load(finishedBy(freshState(Ruleset::varnesian), {0}));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  QQuickItem* page = scene.pushGame(harness);
  ASSERT_TRUE(scene.waitFor([&] { return scene.find("play-again") != nullptr; }));
  EXPECT_EQ(QQmlProperty::read(scene.find("winner-title"), "text").toString(), "YOU WIN!");
  EXPECT_EQ(QQmlProperty::read(scene.find("ranking-line"), "text").toString(), "#1 Green");
  scene.shoot("game-finished");
  QQuickItem* again = scene.find("play-again");
  ASSERT_TRUE(again);
  scene.click(again);
  harness.advance(1s);
  EXPECT_TRUE(waitUntil([&] { return !scene.find("play-again"); }));
  // The match behind the page is replaced while the page itself stays, as the unchanged page
  // pointer shows.
  EXPECT_FALSE(harness.controller().state()->over());
  EXPECT_EQ(scene.navigator()->currentPage(), page);
}

TEST(GameScreenPageTest, TheBoardRingsTheMovableTokensAndThePausedPanelCoversIt) {
  ControllerHarness harness;
  TokenGrid tokens = yards();
  // Tokens 0 and 1 stand on the track, 2 and 3 in the yard (-1), so a correct answer must leave
  // two tokens out.
  tokens[0] = {10, 20, -1, -1};
  const MatchState state = withPosition(freshState(Ruleset::varnesian), tokens, 0, {3}, false);
  // A three moves either token on the track and none from the yard.
  ASSERT_EQ(distinctTokens(LudoEngine::legalMoves(state)), std::vector<int>({0, 1}));
  harness.load(state);
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  ASSERT_TRUE(scene.pushGame(harness));
  ASSERT_TRUE(scene.waitFor([&] { return !harness.controller().paused(); }));
  GameScreenState* screen = scene.state();
  auto* board = qobject_cast<OriginalBoard*>(scene.find("board"));
  ASSERT_TRUE(screen && board);
  EXPECT_EQ(screen->movableTokens(), QList<int>({0, 1}));
  // The board gets its list from the page, so it is waited for, while the page's own list is
  // checked directly.
  EXPECT_TRUE(scene.waitFor([&] { return board->selectableTokens() == QList<int>({0, 1}); }));
  EXPECT_FALSE(scene.find("status-overlay"));

  harness.controller().pause();
  EXPECT_TRUE(scene.waitFor([&] { return scene.find("paused-panel") != nullptr; }));
  EXPECT_TRUE(scene.find("status-overlay"));
  EXPECT_FALSE(scene.find("finished-panel"));
  // No token may be taken while paused, so none rings.
  EXPECT_TRUE(board->selectableTokens().isEmpty());
  QQuickItem* resume = scene.find("resume-game");
  ASSERT_TRUE(resume);
  scene.click(resume);
  EXPECT_TRUE(scene.waitFor([&] { return !scene.find("status-overlay"); }));
  EXPECT_FALSE(harness.controller().paused());
  EXPECT_EQ(board->selectableTokens(), QList<int>({0, 1}));
}

TEST(GameScreenPageTest, SheetsAnswerWithTheTappedLineAndNothingWhenDismissed) {
  ControllerHarness harness;
  TokenGrid tokens = yards();
  // With tokens 0 and 2 both on the track, a tapped die does not settle which one moves, so a
  // sheet has to ask.
  tokens[0][0] = 12;
  tokens[0][2] = 20;
  harness.load(withPosition(freshState(Ruleset::varnesian, {false, false, false, false}), tokens, 0,
                            {3, 2}, false));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  QQuickItem* page = scene.pushGame(harness);
  ASSERT_TRUE(page);
  ASSERT_TRUE(scene.waitFor([&] { return !harness.controller().paused(); }));

  // A tap on a banked die opens "Choose your token"; Escape dismisses it.
  scene.click(scene.find("0:0:3"));
  ASSERT_TRUE(waitOpened(scene, "token-sheet"));
  ASSERT_TRUE(scene.find("token-line-2"));
  scene.shoot("game-token-sheet");
  scene.key(Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !scene.find("token-line-2"); }));
  EXPECT_EQ(scene.navigator()->currentPage(), page);  // Escape closed the sheet only

  // Token 3 has several moves: the move sheet follows; its second line is played.
  scene.click(scene.find("0:1:2"));
  ASSERT_TRUE(waitOpened(scene, "token-sheet"));
  scene.click(scene.find("token-line-2"));
  ASSERT_TRUE(waitOpened(scene, "move-sheet"));
  QQuickItem* second = scene.find("move-line-1");
  ASSERT_TRUE(second);
  scene.shoot("game-move-sheet");
  // Line n of the sheet stands for element n of this list, so the second line plays moves[1]. The
  // list is read before the tap because the move spends the dice it is built from.
  const std::vector<Move> moves =
      movesOfToken(LudoEngine::legalMoves(*harness.controller().state()), 2);
  const int revision = harness.controller().state()->revision();
  scene.click(second);
  // The sheet slides away before it answers; the move then runs on the controller's clock.
  ASSERT_TRUE(waitUntil([&] {
    return harness.controller().busy() || harness.controller().state()->revision() != revision;
  }));
  // Advanced only once the move has begun; time passed earlier would not count towards it.
  harness.advance(3s);
  EXPECT_TRUE(waitUntil([&] { return !harness.controller().busy(); }));
  EXPECT_EQ(harness.controller().state()->tokens()[0][2], moves[1].to);
}

TEST(ShowModalTest, ClosingTheCallersViewEndsTheWaitWithoutAResult) {
  ControllerHarness harness;
  harness.load(freshState(Ruleset::varnesian));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  QQuickItem* page = scene.pushGame(harness);
  ASSERT_TRUE(page);

  // A separate item inside the page acts as the caller, so it can be deleted while page and window
  // live on.
  auto* owner = new QQuickItem(page);
  // An item created in C++ has no QML context of its own, so it is given the page's.
  QQmlEngine::setContextForObject(owner, qmlContext(page));
  bool ended = false;
  // Starts as a valid value, so an invalid one at the end can only have come from the ended wait.
  QVariant result = QStringLiteral("untouched");
  // The lambda captures nothing on purpose: its object dies at the end of this statement, while
  // the coroutine is still suspended. Parameters are kept in the coroutine's frame, and the two
  // references point to locals of the test, which waits for the end.
  [](QQuickItem* context, bool& ended, QVariant& result) -> QCoro::Task<> {
    QCoro::Task<QVariant> shown = showModal(context, GameScreenState::leaveDialogSource());
    result = co_await std::move(shown);
    ended = true;
  }(owner, ended, result);
  ASSERT_TRUE(waitUntil([&] { return scene.find("leave-yes") != nullptr; }));
  // Deleted while the coroutine is still waiting for an answer. Nobody taps YES or NO, so only
  // this can end the wait.
  delete owner;
  EXPECT_TRUE(waitUntil([&] { return ended; }));
  EXPECT_FALSE(result.isValid());
  EXPECT_FALSE(scene.find("leave-yes"));
}

}  // namespace
}  // namespace ludo

// The match played from the keyboard: the choice sheets, the die that comes back with the
// focus, and focus rings that show for the keyboard only.
#include "screen_scene.h"

#include "game_screen/game_texts.h"
#include "ludo_core/ludo_engine.h"

#include <gtest/gtest.h>
#include <QQmlProperty>

#include <vector>

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::ControllerHarness;
using testing::freshState;
using testing::ScreenScene;
using testing::withPosition;
using testing::yards;

// Whether the focus ring inside `item` shows.
bool ringShown(QQuickItem* item, const QString& ringName) {
  return item && ScreenScene::findShown(item, ringName) != nullptr;
}

struct SheetKeys {
  const char* what;
  std::vector<Qt::Key> tokenKeys;  // in the token sheet, the last one picks
  int token;                       // the token that key picks
  std::vector<Qt::Key> moveKeys;   // then in the move sheet
  int move;                        // the index of the move that picks
};

void PrintTo(const SheetKeys& keys, std::ostream* out) {
  *out << keys.what;
}

class ChoiceSheetKeys : public ::testing::TestWithParam<SheetKeys> {};

TEST_P(ChoiceSheetKeys, MoveAVisibleRingThroughTheLinesInOrderAndPickTheFocusedLine) {
  const SheetKeys& keys = GetParam();
  ControllerHarness harness;
  TokenGrid tokens = yards();
  tokens[0][0] = 12;
  tokens[0][2] = 20;
  harness.load(withPosition(freshState(Ruleset::varnesian, {false, false, false, false}), tokens, 0,
                            {3, 2}, false));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  ASSERT_TRUE(scene.pushGame(harness));
  GameScreenState* screen = scene.state();
  ASSERT_TRUE(scene.waitFor([&] { return screen->bankTapEnabled(); }));
  const std::vector<Move> moves =
      movesOfToken(LudoEngine::legalMoves(*harness.controller().state()), keys.token);
  ASSERT_GT(moves.size(), static_cast<std::size_t>(keys.move));

  ASSERT_TRUE(scene.tabTo("board")) << "focus on " << scene.focusName();
  scene.key(Qt::Key_Space);
  const QString mark = QStringLiteral("choice-focus-mark");
  // The sheet opens with the ring on its first line.
  ASSERT_TRUE(scene.waitFor([&] { return ringShown(scene.find("token-line-0"), mark); }))
      << "focus on " << scene.focusName();
  EXPECT_FALSE(ringShown(scene.find("token-line-2"), mark));

  const auto pressAll = [&](const std::vector<Qt::Key>& sequence) {
    for (Qt::Key key : sequence) scene.key(key);
  };
  pressAll(keys.tokenKeys);
  ASSERT_TRUE(
      scene.waitFor([&] { return scene.find("move-line-0") && !scene.find("token-line-0"); }));
  ASSERT_TRUE(scene.find(QStringLiteral("move-line-%1").arg(moves.size() - 1)));
  ASSERT_TRUE(scene.waitFor([&] { return ringShown(scene.find("move-line-0"), mark); }));

  pressAll(std::vector<Qt::Key>(keys.moveKeys.begin(), keys.moveKeys.end() - 1));
  const QString focused = QStringLiteral("move-line-%1").arg(keys.move);
  EXPECT_EQ(scene.focusName(), focused.toStdString());
  for (std::size_t line = 0; line < moves.size(); ++line) {
    const QString name = QStringLiteral("move-line-%1").arg(line);
    EXPECT_EQ(ringShown(scene.find(name), mark), name == focused) << name.toStdString();
  }
  scene.shoot(QStringLiteral("game-move-sheet-keys-%1").arg(keys.move));
  scene.key(keys.moveKeys.back());
  ASSERT_TRUE(scene.waitFor([&] {
    harness.advance(50ms);
    return harness.controller().state()->tokens()[0][static_cast<std::size_t>(keys.token)] ==
           moves[static_cast<std::size_t>(keys.move)].to;
  })) << "token "
      << keys.token << " stands at "
      << harness.controller().state()->tokens()[0][static_cast<std::size_t>(keys.token)];
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceSheetKeys,
    ::testing::Values(
        SheetKeys{"enterOnTheFirstLine", {Qt::Key_Return}, 0, {Qt::Key_Return}, 0},
        SheetKeys{
            "downThenSpace", {Qt::Key_Down, Qt::Key_Space}, 2, {Qt::Key_Down, Qt::Key_Space}, 1},
        SheetKeys{"tabsInOrder",
                  {Qt::Key_Tab, Qt::Key_Enter},
                  2,
                  {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return},
                  2},
        // The arrows stop at the ends instead of going round.
        SheetKeys{"arrowsStopAtTheEnds",
                  {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return},
                  0,
                  {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
                  2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ChoiceSheetTest, EscapeClosesWithoutAChoiceAndAMouseOpenedSheetShowsNoRing) {
  ControllerHarness harness;
  TokenGrid tokens = yards();
  tokens[0][0] = 12;
  tokens[0][2] = 20;
  const MatchState state = withPosition(
      freshState(Ruleset::varnesian, {false, false, false, false}), tokens, 0, {3, 2}, false);
  harness.load(state);
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  ASSERT_TRUE(scene.pushGame(harness));
  ASSERT_TRUE(scene.waitFor([&] { return scene.state()->bankTapEnabled(); }));
  const QString mark = QStringLiteral("choice-focus-mark");

  ASSERT_TRUE(scene.tabTo("board"));
  scene.key(Qt::Key_Space);
  ASSERT_TRUE(scene.waitFor([&] { return ringShown(scene.find("token-line-0"), mark); }));
  scene.key(Qt::Key_Down);
  scene.key(Qt::Key_Escape);
  EXPECT_TRUE(scene.waitFor([&] { return scene.focusName() == "board"; }))
      << "the focus is on " << scene.focusName();
  EXPECT_FALSE(scene.find("token-line-0"));
  EXPECT_EQ(harness.controller().state()->revision(), state.revision());

  // A tap opens the sheet with the first line focused but no ring until a key is pressed.
  scene.click(scene.find("0:0:3"));
  ASSERT_TRUE(scene.waitFor([&] { return scene.find("token-line-0") != nullptr; }));
  EXPECT_FALSE(ringShown(scene.find("token-line-0"), mark));
  scene.key(Qt::Key_Down);
  EXPECT_TRUE(ringShown(scene.find("token-line-2"), mark));
  scene.key(Qt::Key_Escape);
  EXPECT_TRUE(scene.waitFor([&] { return !scene.find("token-line-0"); }));
  EXPECT_EQ(harness.controller().state()->revision(), state.revision());
}

TEST(KeyboardFocusTest, RingsShowForTheKeyboardOnlyAndWhole) {
  ControllerHarness harness;
  TokenGrid tokens = yards();
  tokens[0][0] = 12;
  harness.load(withPosition(freshState(Ruleset::varnesian, {false, false, false, false}), tokens, 0,
                            {3, 2}, false));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  ASSERT_TRUE(scene.pushGame(harness));
  ASSERT_TRUE(scene.waitFor([&] { return scene.state()->bankTapEnabled(); }));
  const QString mark = QStringLiteral("board-focus-mark");
  QQuickItem* board = scene.find("board");
  ASSERT_TRUE(board);

  // On the way, a banked die's ring stays inside the row, which clips.
  ASSERT_TRUE(scene.tabTo("0:0:3"));
  QQuickItem* bankRing =
      ScreenScene::findShown(scene.window().activeFocusItem(), QStringLiteral("bank-focus-mark"));
  ASSERT_TRUE(bankRing);
  QQuickItem* bank = scene.find("roll-bank");
  // The ring's dark hairline lies one pixel outside the mark.
  const QRectF ring =
      bankRing->mapRectToItem(bank, bankRing->boundingRect()).adjusted(-1, -1, 1, 1);
  EXPECT_TRUE(bank->boundingRect().contains(ring))
      << ring.top() << " to " << ring.bottom() << " in a row " << bank->height() << " high";

  ASSERT_TRUE(scene.tabTo("board"));
  EXPECT_TRUE(ringShown(board, mark));
  // The player takes up the mouse: the board keeps the focus but shows no ring.
  QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
  EXPECT_TRUE(scene.waitFor([&] { return !ringShown(board, mark); }));
  EXPECT_EQ(scene.focusName(), "board");
  // A key brings the ring back where the focus is.
  scene.key(Qt::Key_Shift);
  EXPECT_FALSE(ringShown(board, mark)) << "a modifier alone moves nothing";
  scene.key(Qt::Key_Left);
  EXPECT_TRUE(ringShown(board, mark));
}

// The die is built afresh on the panel of each seat to move, so the focus has to be given back
// when the player's turn comes round again.
class DieFocusAcrossTurns : public ::testing::TestWithParam<bool> {};

TEST_P(DieFocusAcrossTurns, ComesBackToTheDieOnlyIfTheDieHadIt) {
  const bool focusOnDie = GetParam();
  ControllerHarness harness;
  // No six: nobody leaves the yard and every roll passes the turn.
  harness.container.override(dieRollProvider, std::make_shared<DieRoll>([] { return 2; }));
  harness.load(freshState(Ruleset::varnesian));
  ScreenScene scene;
  ASSERT_TRUE(scene.ok());
  ASSERT_TRUE(scene.pushGame(harness));
  GameScreenState* screen = scene.state();
  const auto playUntil = [&](auto done) {
    return scene.waitFor(
        [&] {
          harness.advance(50ms);
          return done();
        },
        10000);
  };
  ASSERT_TRUE(playUntil([&] { return screen->rollEnabled(); }));
  ASSERT_TRUE(scene.tabTo("seat-die"));
  EXPECT_TRUE(ringShown(scene.window().activeFocusItem(), "die-focus-mark"))
      << "no ring for the first key of the match";
  // Elsewhere: the player moves on to the gear and rolls with the mouse.
  if (!focusOnDie) {
    ASSERT_TRUE(scene.tabTo("game-settings"));
  }

  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    // The player rolls until the turn passes.
    while (harness.controller().state()->turn() == 0) {
      ASSERT_TRUE(playUntil(
          [&] { return screen->rollEnabled() || harness.controller().state()->turn() != 0; }));
      if (!screen->rollEnabled()) break;
      if (focusOnDie) {
        ASSERT_EQ(scene.focusName(), "seat-die");
        scene.key(Qt::Key_Space);
      } else {
        scene.click(scene.find("seat-dice-widget"));
      }
      ASSERT_TRUE(playUntil([&] { return !screen->rollEnabled(); })) << "the die did not roll";
    }
    ASSERT_TRUE(playUntil([&] { return harness.controller().state()->turn() != 0; }));
    ASSERT_TRUE(playUntil([&] { return screen->rollEnabled(); }));
    if (!focusOnDie) {
      EXPECT_EQ(scene.focusName(), "game-settings");
      break;
    }
    QQuickItem* focused = scene.window().activeFocusItem();
    ASSERT_EQ(scene.focusName(), "seat-die");
    QQuickItem* panel = scene.find("player-seat-0");
    ASSERT_TRUE(panel && panel->isAncestorOf(focused)) << "the focus is on another seat's die";
    EXPECT_TRUE(ringShown(focused, "die-focus-mark"));
    if (turn == 0) scene.shoot("game-die-focus-back");
  }
}

INSTANTIATE_TEST_SUITE_P(WhereTheFocusWas, DieFocusAcrossTurns, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "onTheDie" : "elsewhere");
                         });

}  // namespace
}  // namespace ludo

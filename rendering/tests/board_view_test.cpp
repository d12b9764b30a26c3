/*
 * Drives a ludo board item inside a Qt Quick scene and checks what a player would see and touch:
 * which token a tap takes, when the selection ring runs, how a hop slides, where progress labels
 * sit and which pixels are painted. Most cases turn a recipe into a state, hand it to the board
 * through BoardTest::show, and tap or sample at points that seenAt derives from the board's
 * geometry. Results are read back from the tap spy, the painters' inputs, the animations or a
 * grabbed image. The board keeps its settings between calls, so cases that loop put back what they
 * changed. The last test loads the items through a QML engine instead.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QSignalSpy>

#include <cmath>

#include "quick_scene.h"
#include "rendering/accessibility.h"
#include "rendering/argb.h"
#include "rendering/dice_widget.h"
#include "rendering/ludo_board_painter.h"
#include "rendering/original_board.h"
#include "rendering/original_board_geometry.h"
#include "rendering/progress_label.h"
#include "rendering/token_hop_point.h"
#include "state_recipe.h"

namespace ludo {
namespace {

using testing::QuickScene;
using testing_support::makeState;
using testing_support::movableTokens;
using testing_support::StateRecipe;

// Where token k of the seat to move is seen on a board of the given side.
QPointF seenAt(const OriginalBoard& board, int seat, int token, int progress) {
  const double side = board.side();
  // The seat's progress becomes a board position first, because the same progress lies on
  // different cells for different seats. The token index matters as well: tokens waiting in a yard
  // have spots of their own.
  const QPointF xy = OriginalBoardGeometry::getPieceCoordinates(
      boardKeys[seat], OriginalBoardGeometry::position(seat, progress), token);
  // Half a cell is added to get from the cell's corner to its centre. The grid has 15 cells a
  // side, so on a 450 px board one cell is 30 px.
  const QPointF c = OriginalBoardGeometry::visualPoint(xy + QPointF(0.5, 0.5)) * (side / 15);
  // The board may be drawn turned, so the unturned point has to go through the same quarter turns
  // before it can serve as a screen position.
  return BoardOrientation(board.quarterTurns()).project(c, side);
}

// Member order matters: scene must exist before board's initializer calls it, and board must exist
// before the spy connects to its signal.
struct BoardTest : ::testing::Test {
  QuickScene scene;
  OriginalBoard* board = scene.add<OriginalBoard>(450, 450);
  QSignalSpy taps{board, &OriginalBoard::tokenTapped};

  // The movable tokens are worked out from the very state that is then shown, so rings and taps
  // agree with it. Tests that need the two to differ call the setters themselves.
  void show(const StateRecipe& recipe, bool accepts = true) {
    board->setAcceptsTokens(accepts);
    const auto state = makeState(recipe);
    board->setMovableTokens(movableTokens(*state));
    board->setState(state);
  }
};

TEST_F(BoardTest, TapReachesTheNearestPlayableTokenWithinTheLimit) {
  struct Case {
    double side, limit;
  };
  // The limit does not grow in step with the cell: from 450 to 600 px the cell goes from 30 to 40
  // px, which would turn 24 into 32, yet the expected limit is 28.
  for (const Case& c : {Case{450, 24}, Case{600, 28}}) {
    board->setSize(QSizeF(c.side, c.side));
    StateRecipe recipe;
    recipe.tokens[0] = {0, 20, -1, -1};
    recipe.bank = {2};
    show(recipe);
    ASSERT_EQ(board->selectableTokens(), QList<int>({0, 1}));
    const QPointF token0 = seenAt(*board, 0, 0, 0);
    // The spy lives as long as the fixture, so signals from the previous board size must not be
    // counted here.
    taps.clear();
    // A tap exactly at the limit still counts; half a pixel further, as tried next, it does not.
    board->tapAt(token0 + QPointF(c.limit, 0));
    ASSERT_EQ(taps.size(), 1) << c.side;
    EXPECT_EQ(taps.takeFirst().at(0).toInt(), 0);
    board->tapAt(token0 + QPointF(c.limit + 0.5, 0));
    EXPECT_TRUE(taps.isEmpty()) << c.side;
    // The offset (3, -4) is 5 px long, well within either limit, and shows that the nearer token
    // wins rather than the first one in the list.
    board->tapAt(seenAt(*board, 0, 1, 20) + QPointF(3, -4));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps.takeFirst().at(0).toInt(), 1);
  }
}

TEST_F(BoardTest, EqualDistancesGoToTheFirstSelectableToken) {
  StateRecipe recipe;
  // Tokens 1 and 2 share a square, so the tap is equally far from both and only their order in the
  // selectable list can decide.
  recipe.tokens[0] = {-1, 7, 7, -1};
  recipe.bank = {3};
  show(recipe);
  ASSERT_EQ(board->selectableTokens(), QList<int>({1, 2}));
  board->tapAt(seenAt(*board, 0, 1, 7));
  ASSERT_EQ(taps.size(), 1);
  EXPECT_EQ(taps.first().at(0).toInt(), 1);
}

TEST_F(BoardTest, RingsAndTakesOnlyTheTokensItsOwnerNames) {
  StateRecipe recipe;
  recipe.tokens[0] = {0, 20, -1, -1};
  recipe.bank = {2};  // by the rules tokens 0 and 1 may move
  // BoardTest::show is bypassed because it would name the movable tokens; here the state arrives
  // without them.
  board->setAcceptsTokens(true);
  board->setState(makeState(recipe));
  // The owner has named none: nothing rings and a tap on a token is not taken.
  EXPECT_TRUE(board->selectableTokens().isEmpty());
  EXPECT_FALSE(board->selectionRunning());
  board->tapAt(seenAt(*board, 0, 0, 0));
  EXPECT_TRUE(taps.isEmpty());

  board->setMovableTokens({1});
  EXPECT_EQ(board->selectableTokens(), QList<int>({1}));
  // The painter must be given the same list that taps are tested against, or a token could ring
  // without being playable.
  EXPECT_EQ(*board->currentPainter()->inputs().selectable, std::vector<int>({1}));
  EXPECT_TRUE(board->selectionRunning());
  // Token 0 could move by the rules but is not named, so a tap on it yields nothing and is not
  // passed on to token 1 further away.
  board->tapAt(seenAt(*board, 0, 0, 0));
  EXPECT_TRUE(taps.isEmpty());
  board->tapAt(seenAt(*board, 0, 1, 20));
  ASSERT_EQ(taps.size(), 1);
  EXPECT_EQ(taps.takeFirst().at(0).toInt(), 1);

  board->setMovableTokens({});
  // The painter still holds a list, now an empty one, so it can be dereferenced here.
  EXPECT_TRUE(board->currentPainter()->inputs().selectable->empty());
  EXPECT_FALSE(board->selectionRunning());
}

TEST_F(BoardTest, YardTokensAreHitAtTheirSpotsAndTheTurnedBoardAtTheDrawnPlace) {
  StateRecipe recipe;
  recipe.bank = {6};
  recipe.bots = {false, true, true, true};  // a lone human at seat 0: three quarter turns
  show(recipe);
  // Without a turn the drawn and unturned places would coincide, and the second tap below would
  // prove nothing.
  ASSERT_EQ(board->quarterTurns(), 3);
  const QPointF drawn = seenAt(*board, 0, 2, -1);
  board->tapAt(drawn);
  ASSERT_EQ(taps.size(), 1);
  EXPECT_EQ(taps.takeFirst().at(0).toInt(), 2);
  // The unturned place of the same token is elsewhere on screen.
  const QPointF unturned = OriginalBoardGeometry::visualPoint(QPointF(2, 4)) * (board->side() / 15);
  board->tapAt(unturned);
  EXPECT_TRUE(taps.isEmpty());
}

TEST_F(BoardTest, TapsUseTheRecordedPositionNotTheHop) {
  StateRecipe recipe;
  recipe.tokens[0] = {4, -1, -1, -1};
  recipe.bank = {2};
  show(recipe);
  // The four fields are used as seat, token, starting progress and ending progress: token 0 of
  // seat 0 goes from 4 to 5.
  board->setHop(std::make_shared<const TokenHop>(TokenHop{0, 0, 4, 5}));
  // The slide is at its midpoint at 75 ms, so 150 ms is its end and the token is drawn on square
  // 5. That is at least 30 px from square 4, beyond the 24 px limit, so the tap lands only if the
  // recorded square is used.
  board->hopAnimation()->setCurrentTime(150);
  board->tapAt(seenAt(*board, 0, 0, 4));
  EXPECT_EQ(taps.size(), 1);
}

TEST_F(BoardTest, SelectionRingRunsOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* name;
    std::function<void(StateRecipe&, bool& accepts, bool& reduce, bool& visible)> change;
    bool running;
  };
  // Each row after the first breaks a single condition, so a failure names the condition that was
  // ignored.
  const std::vector<Case> cases{
      {"all hold", [](auto&, bool&, bool&, bool&) {}, true},
      {"reduced motion", [](auto&, bool&, bool& reduce, bool&) { reduce = true; }, false},
      {"not shown", [](auto&, bool&, bool&, bool& visible) { visible = false; }, false},
      {"no callback", [](auto&, bool& accepts, bool&, bool&) { accepts = false; }, false},
      {"computer to move", [](StateRecipe& s, bool&, bool&, bool&) { s.turn = 2; }, false},
      {"match over", [](StateRecipe& s, bool&, bool&, bool&) { s.ranks = {1}; }, false},
      {"must roll first", [](StateRecipe& s, bool&, bool&, bool&) { s.bank = {}; }, false},
  };
  for (const Case& c : cases) {
    StateRecipe recipe;
    recipe.tokens[0] = {10, -1, -1, -1};
    // Seat 2 gets a token on the track too, so the case with the computer to move is not false
    // merely because that seat has nothing to play.
    recipe.tokens[2] = {10, -1, -1, -1};
    recipe.bank = {3};
    bool accepts = true, reduce = false, visible = true;
    c.change(recipe, accepts, reduce, visible);
    board->setVisible(visible);
    board->setReduceMotion(reduce);
    show(recipe, accepts);
    EXPECT_EQ(board->selectionRunning(), c.running) << c.name;
    // Back to a state in which it runs, so the next case starts from a running ring.
    board->setVisible(true);
    board->setReduceMotion(false);
    StateRecipe running;
    running.tokens[0] = {10, -1, -1, -1};
    running.bank = {3};
    show(running, true);
    EXPECT_TRUE(board->selectionRunning()) << c.name;
  }
}

TEST_F(BoardTest, ReducedMotionStillMarksAndAcceptsSelectableTokens) {
  board->setReduceMotion(true);
  StateRecipe recipe;
  recipe.tokens[0] = {10, -1, -1, -1};
  recipe.bank = {3};
  show(recipe);
  EXPECT_FALSE(board->selectionRunning());
  EXPECT_EQ(board->selectableTokens(), QList<int>({0}));
  board->tapAt(seenAt(*board, 0, 0, 10));
  EXPECT_EQ(taps.size(), 1);
}

TEST_F(BoardTest, StoppedRingKeepsItsValueAndCarriesOnFromIt) {
  StateRecipe recipe;
  recipe.tokens[0] = {10, -1, -1, -1};
  recipe.bank = {3};
  show(recipe);
  // At 600 ms the ring's value is 0.25. Stopping must not send it back to 0, or the ring would
  // jump whenever motion is switched off and on.
  board->selectionAnimation()->setCurrentTime(600);
  board->setReduceMotion(true);
  EXPECT_DOUBLE_EQ(board->selectionAnimation()->currentValue().toDouble(), 0.25);
  board->setReduceMotion(false);
  EXPECT_TRUE(board->selectionRunning());
  // Exact equality holds because no events are processed between the calls, so the animation's
  // timer cannot move it on.
  EXPECT_DOUBLE_EQ(board->selectionAnimation()->currentValue().toDouble(), 0.25);
}

TEST_F(BoardTest, HopSlideRestartsOnlyForANewHopObject) {
  StateRecipe recipe;
  recipe.tokens[0] = {4, -1, -1, -1};
  show(recipe);
  auto hop = std::make_shared<const TokenHop>(TokenHop{0, 0, 4, 5});
  board->setHop(hop);
  QVariantAnimation* tween = board->hopAnimation();
  EXPECT_EQ(tween->state(), QAbstractAnimation::Running);
  // 75 ms is half of the slide, where the symmetric easing gives the mean of both end points.
  tween->setCurrentTime(75);
  const QPointF mid = tween->currentValue().toPointF();
  const QPointF from = point(*hop, 4), to = point(*hop, 5);
  EXPECT_NEAR(mid.x(), (from.x() + to.x()) / 2, 1e-6);  // ease-in-out is symmetric
  // The slide moves the hopping token's layer; the board below leaves the token out and holds
  // no place of the slide, so it does not repaint while the token moves.
  ASSERT_NE(board->hopPainter(), nullptr);
  ASSERT_TRUE(board->hopPainter()->inputs().hopOffset.has_value());
  EXPECT_EQ(*board->hopPainter()->inputs().hopOffset, mid);
  EXPECT_EQ(board->currentPainter()->inputs().hopToken, 0);
  EXPECT_FALSE(board->currentPainter()->inputs().hopOffset.has_value());

  board->setHop(hop);  // a rebuild with the same object
  board->setState(makeState(recipe));
  // An unchanged time of 75 shows that neither the same hop object nor a fresh state restarted the
  // slide.
  EXPECT_EQ(tween->currentTime(), 75);

  // Restarting depends on the identity of the shared object, not on its fields. Code that rebuilds
  // often must therefore keep passing the same pointer, or the slide starts over each time.
  board->setHop(std::make_shared<const TokenHop>(*hop));  // equal fields, new object
  EXPECT_EQ(tween->currentTime(), 0);
  EXPECT_EQ(tween->state(), QAbstractAnimation::Running);
  ASSERT_NE(board->hopPainter(), nullptr);
  EXPECT_EQ(*board->hopPainter()->inputs().hopOffset, from);

  board->setHop(nullptr);
  EXPECT_EQ(board->hopPainter(), nullptr);
  EXPECT_FALSE(board->currentPainter()->inputs().hopOffset.has_value());
  EXPECT_FALSE(board->currentPainter()->inputs().hopToken.has_value());
}

TEST_F(BoardTest, ProgressLabelsSitInTheirCornersWithTheirKeys) {
  StateRecipe recipe;
  // Each token counts its progress plus one, out of 57: 0 + 1 + 56 + 57 = 114, and four tokens
  // make 4 * 57 = 228.
  recipe.tokens[0] = {-1, 0, 55, 56};  // half way: 114 / 228
  // Labels are listed by active seat, so index 1 of the list belongs to seat 2.
  recipe.active = {0, 2};
  recipe.bots = {false, false, false, false};
  show(recipe);
  const auto labels = board->progressLabels();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->objectName(), "board-progress-0");
  EXPECT_EQ(labels[0]->text(), "Green - 50%");
  EXPECT_EQ(accessibleName(labels[0]), "Green progress 50 percent");
  EXPECT_EQ(labels[1]->objectName(), "board-progress-2");
  EXPECT_NEAR(labels[0]->x(), 21.75, 1e-9);
  EXPECT_NEAR(labels[0]->y(), 2.21, 1e-9);
  EXPECT_NEAR(labels[0]->width(), 130.5, 1e-9);
  EXPECT_NEAR(labels[0]->height(), 15.3, 1e-9);
  // The second label mirrors the first through the board's centre: 450 - 21.75 - 130.5 = 297.75
  // across and 450 - 2.21 - 15.3 = 432.49 down.
  EXPECT_NEAR(labels[1]->x(), 297.75, 1e-9);
  EXPECT_NEAR(labels[1]->y(), 432.49, 1e-9);
  EXPECT_EQ(labels[0]->fontSize(), 11);
  for (auto [side, size] : {std::pair{320.0, 10.0}, std::pair{256.0, 9.0}}) {
    board->setSize(QSizeF(side, side));
    EXPECT_EQ(board->progressLabels()[0]->fontSize(), size);
  }
}

TEST_F(BoardTest, ProgressFollowsTheHoppingToken) {
  StateRecipe recipe;
  // 113 / 228 is 49.56 percent, so the label cuts the fraction off; rounding would already show
  // 50.
  recipe.tokens[0] = {-1, 0, 55, 55};  // 113 / 228 shows 49
  recipe.bots = {false, false, false, false};
  show(recipe);
  EXPECT_EQ(board->progressLabels()[0]->text(), "Green - 49%");
  // The label counts the hop's end square as soon as the hop is set, taking the total from 113 to
  // 114 although the state still says 55.
  board->setHop(std::make_shared<const TokenHop>(TokenHop{0, 3, 55, 56}));
  EXPECT_EQ(board->progressLabels()[0]->text(), "Green - 50%");
}

TEST_F(BoardTest, CarriesItsAccessibilityLabel) {
  EXPECT_EQ(accessibleName(board), "Ludo board. Select a highlighted token to move.");
}

TEST_F(BoardTest, TurnedBoardShowsTheLoneHumansYardBottomLeftWithItsRing) {
  StateRecipe recipe;
  recipe.bots = {true, true, false, true};  // a lone human at seat 2 (blue)
  recipe.playerColor = 2;
  recipe.turn = 2;
  recipe.bank = {6};
  show(recipe);
  // Held still: a ring left running would move on by however long the grab waits.
  board->selectionAnimation()->pause();
  // A fixed time also fixes the angle of the ring's dots, which the sample between two dots below
  // relies on.
  board->selectionAnimation()->setCurrentTime(0);
  const QImage image = scene.grab();
  const double cell = 30;
  const QPointF yard = OriginalBoardGeometry::visualPoint(QPointF(3, 12)) * cell;
  const QColor c = image.pixelColor(yard.toPoint());
  const QColor blue = argb(seatColors[2]);
  // The differences of the three channels are summed, so 90 allows about 30 levels for each.
  EXPECT_LT(std::abs(c.red() - blue.red()) + std::abs(c.green() - blue.green()) +
                std::abs(c.blue() - blue.blue()),
            90);
  // The ring of a playable yard token: its gold between two of its dots.
  const QPointF token = seenAt(*board, 2, 0, -1);
  const double r = 0.55 * cell;
  // The radius is 0.55 * 30 = 16.5 px. At 15 degrees the sample lies about 16 px right of the
  // token's centre and 4 px below it.
  const QPointF onRing = token + QPointF(r * std::cos(M_PI / 12), r * std::sin(M_PI / 12));
  const QColor ring = image.pixelColor(onRing.toPoint());
  EXPECT_GT(ring.red(), 200);
  EXPECT_GT(ring.green(), 200);
  EXPECT_LT(ring.blue(), 190);
}

TEST(BoardEdgeTest, PlayableStackOnAnEdgeCellIsDrawnWholeAndTheBoardStaysOnItsSquare) {
  QuickScene scene;
  // A black page makes both the board's edge and a faint white halo measurable in the pixel checks
  // below.
  scene.window().setColor(Qt::black);
  auto* board = new OriginalBoard(scene.window().contentItem());
  // The 75 px margin leaves page above and to the left of the board, where drawing outside the
  // item can be sampled.
  board->setPosition(QPointF(75, 75));
  board->setSize(QSizeF(450, 450));
  StateRecipe recipe;
  recipe.tokens[0] = {10, 10, -1, -1};  // a stack of two on cell (6, 0), on the top edge
  recipe.bank = {3};
  board->setAcceptsTokens(true);
  const auto state = makeState(recipe);
  board->setMovableTokens(movableTokens(*state));
  board->setState(state);
  // Cell (6, 0) lies on the top edge of the screen square only while the board is not turned.
  ASSERT_EQ(board->quarterTurns(), 0);
  // Held still at the top of the ring between two dots: left running it would move on by however
  // long the grab waits.
  board->selectionAnimation()->pause();
  board->selectionAnimation()->setCurrentTime(100);
  const QImage image = scene.grab();
  const double cell = 30;
  // The upper token of the stack leans 0.1 cell up and left: its ring (radius 0.55 cell, 0.09
  // cell wide) crosses the board's top edge by about 5 px, and its halo glows beyond that.
  const QPointF top = QPointF(75, 75) + seenAt(*board, 0, 1, 10) - QPointF(0.1, 0.1) * cell;
  const QColor ring = image.pixelColor(QPoint(int(top.x()), int(top.y() - 0.55 * cell)));
  // The sampled point itself must lie more than 3 px above the board's edge at y = 75; otherwise
  // the colours would say nothing about drawing beyond the item.
  EXPECT_LT(top.y() - 0.55 * cell, 75 - 3);
  EXPECT_GT(ring.red(), 150);
  EXPECT_GT(ring.green(), 150);
  EXPECT_LT(ring.blue(), ring.red() - 40);
  const QColor halo = image.pixelColor(QPoint(int(top.x()), int(top.y() - 0.55 * cell - 4)));
  EXPECT_GT(halo.red(), 25);
  EXPECT_LT(std::abs(halo.red() - halo.blue()), 30);  // white, thinned over the black page
  // The square is where the parent put the item: board on it, page right beside it.
  EXPECT_GT(image.pixelColor(76, 300).blue(), 150);
  // x = 76 is just inside the board's left edge at 75 and x = 73 just outside it, so painting past
  // the edge must not shift or widen the board.
  EXPECT_LT(image.pixelColor(73, 300).blue(), 40);
  EXPECT_EQ(board->side(), 450);
  EXPECT_EQ(board->squareOrigin(), QPointF(0, 0));
}

}  // namespace
}  // namespace ludo

namespace ludo {
namespace {

TEST(QmlModuleTest, ItemsAreUsableFromQmlWithTheirAccessibleNames) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQuick
    import Ludo.Rendering
    Item {
      OriginalBoard { objectName: "board"; width: 300; height: 300 }
      DiceWidget { objectName: "die"; size: 48; value: 4 }
      BoardCelebration { objectName: "celebration" }
      WinnerTrophy { objectName: "trophy" }
      BowArrowIcon { objectName: "bow" }
    })",
                    QUrl());
  // The caller owns what create() returns. Declared after the engine and the component, root is
  // destroyed before them.
  std::unique_ptr<QObject> root(component.create());
  ASSERT_TRUE(root) << component.errorString().toStdString();
  auto name = [&](const char* objectName) {
    auto* item = root->findChild<QQuickItem*>(objectName);
    // Accessible is an attached property, so its name is resolved in the item's QML context. An
    // item that is not found reads as "missing" instead of being dereferenced.
    return item ? QQmlProperty(item, "Accessible.name", qmlContext(item)).read().toString()
                : QString("missing");
  };
  EXPECT_EQ(name("board"), "Ludo board. Select a highlighted token to move.");
  EXPECT_EQ(name("trophy"), "Winner trophy");
  EXPECT_EQ(name("bow"), "Captures");
  auto* trophy = root->findChild<QQuickItem*>("trophy");
  // The QML gives the trophy and the bow no size, so these are their default sizes.
  EXPECT_EQ(trophy->implicitWidth(), 100);
  EXPECT_EQ(root->findChild<QQuickItem*>("bow")->implicitWidth(), 16);
  auto* die = root->findChild<DiceWidget*>("die");
  ASSERT_NE(die, nullptr);
  EXPECT_EQ(die->face(), 4);
}

}  // namespace
}  // namespace ludo

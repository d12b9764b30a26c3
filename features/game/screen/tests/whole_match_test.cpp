// One match played from the home screen to the winner's panel through the real pages: the
// computer card, the setup page's PLAY, then the die and the tokens tapped on the game screen,
// with the controller on a manual clock and seeded dice.
#include "controller_harness.h"
#include "game_screen/game_screen_state.h"
#include "ludo_core/ludo_engine.h"
#include "monetization/ad_service.h"
#include "navigation/navigator.h"
#include "quick_scene.h"
#include "rendering/board_orientation.h"
#include "rendering/original_board.h"
#include "rendering/original_board_geometry.h"
#include "session/ludo_app.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <QTest>

#include <random>

Q_IMPORT_QML_PLUGIN(Ludo_HomePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SetupPlugin)

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::QuickScene;

class WholeMatchThroughTheScreens : public ::testing::TestWithParam<Ruleset> {
 protected:
  void SetUp() override {
    harness.setPref("reduceMotion", true);
    auto random = std::make_shared<std::mt19937>(GetParam() == Ruleset::classic ? 5 : 9);
    harness.container.override(dieRollProvider, std::make_shared<DieRoll>([random] {
                                 return std::uniform_int_distribution<int>(1, 6)(*random);
                               }));
    app = new LudoApp(harness.store, std::make_shared<AdService>(harness.prefs), QString(),
                      &harness.container);
    scene = std::make_unique<QuickScene>(R"(
      import QtQuick
      import Ludo.Theme
      import Ludo.Navigation
      import Ludo.Home
      SnackBarHost {
        id: scene
        property QtObject app
        property alias stack: stack
        PageStack { id: stack; anchors.fill: parent; initialItem: HomeScreen { app: scene.app } }
      })",
                                         QSize(1080, 800),
                                         QVariantMap{{"app", QVariant::fromValue(app)}});
    ASSERT_TRUE(scene->ok()) << scene->error().toStdString();
    nav = scene->root()
              ->property("stack")
              .value<QQuickItem*>()
              ->property("navigator")
              .value<Navigator*>();
    ASSERT_TRUE(nav);
  }

  void TearDown() override { scene.reset(); }

  QQuickItem* find(const char* name) const { return scene->findShown(QString::fromLatin1(name)); }

  // Until `done` holds, moving the controller's clock along while the pages follow in real time.
  template <class Condition>
  [[nodiscard]] bool passUntil(Condition done) {
    return QTest::qWaitFor(
        [&] {
          if (done()) return true;
          harness.advance(20ms);
          return false;
        },
        kWaitMs);
  }

  // Until `name` is shown and the page stack has ended its transition, which lets no tap
  // through meanwhile.
  [[nodiscard]] bool waitFor(const char* name) {
    return passUntil([&] { return find(name) && !nav->view()->property("busy").toBool(); });
  }

  // A sheet or dialog the game screen opened, found while it exists: it belongs to the page.
  QObject* popup(const char* name) const {
    QQuickItem* page = nav->currentPage();
    return page ? page->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
  }

  // Until a tile the player chose shows as the current one.
  [[nodiscard]] bool waitCurrent(QQuickItem* tile) {
    return passUntil([&] { return tile->property("current").toBool(); });
  }

  // Long enough for a loaded machine; a passing test never waits this long.
  static constexpr int kWaitMs = 10000;

  void tap(QQuickItem* item) {
    tapAt(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
  }
  void tapAt(QPointF scenePoint) {
    QTest::mouseClick(&scene->window(), Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
  }

  // Where a token of the seat to move is drawn on the (possibly turned) board.
  QPointF tokenPoint(const MatchState& state, int token) {
    auto* board = qobject_cast<OriginalBoard*>(find("board"));
    const int seat = state.turn();
    const int at = OriginalBoardGeometry::position(
        seat, state.tokens()[static_cast<std::size_t>(seat)][static_cast<std::size_t>(token)]);
    const QPointF cell = OriginalBoardGeometry::getPieceCoordinates(
        QString::fromLatin1(boardKeys[static_cast<std::size_t>(seat)]), at, token);
    const QPointF unit = OriginalBoardGeometry::visualPoint(cell + QPointF(0.5, 0.5));
    const double side = board->side();
    const QPointF turned = BoardOrientation(state).project(unit * side / 15, side);
    return board->mapToScene(board->squareOrigin() + turned);
  }

  testing::ControllerHarness harness;
  LudoApp* app = nullptr;
  std::unique_ptr<QuickScene> scene;
  Navigator* nav = nullptr;
};

TEST_P(WholeMatchThroughTheScreens, FromTheHomeScreenToTheWinnersPanelAndBack) {
  MatchController& controller = harness.controller();
  ASSERT_TRUE(waitFor("mode-card-computer"));
  tap(find("mode-card-computer"));
  ASSERT_TRUE(waitFor("setup-play"));
  if (QQuickItem* two = find("count-tile-2")) {
    tap(two);
    ASSERT_TRUE(waitCurrent(two));
  }
  if (QQuickItem* rules =
          find(GetParam() == Ruleset::classic ? "ruleset-classic" : "ruleset-varnesian")) {
    tap(rules);
    ASSERT_TRUE(waitCurrent(rules));
  }
  tap(find("setup-play"));
  ASSERT_TRUE(waitFor("game-screen")) << "no game screen";
  ASSERT_TRUE(controller.state());
  EXPECT_EQ(controller.state()->rules(), GetParam());
  GameScreenState* screen = nav->currentPage()->findChild<GameScreenState*>();
  ASSERT_TRUE(screen);

  int dieTaps = 0;
  int tokenTaps = 0;
  for (int step = 0; step < 40'000 && !controller.state()->over(); ++step) {
    ASSERT_FALSE(controller.error()) << *controller.error();
    if (QQuickItem* line = find("move-line-0")) {
      // The sheet takes the tap once it has risen and been laid out, drawn in a frame, and
      // answers once it has gone.
      ASSERT_TRUE(passUntil([&] {
        QObject* sheet = popup("move-sheet");
        return sheet && sheet->property("opened").toBool();
      }));
      ASSERT_TRUE(scene->waitForFrame());
      tap(line);
      ASSERT_TRUE(passUntil([&] { return !find("move-line-0"); }));
      continue;
    }
    if (screen->rollEnabled()) {
      const int seat = controller.state()->turn();
      QQuickItem* panel = find(QStringLiteral("player-seat-%1").arg(seat).toLatin1());
      QQuickItem* die =
          panel ? QuickScene::findShown(panel, QStringLiteral("seat-dice-widget")) : nullptr;
      if (die) {
        tap(die);
        ++dieTaps;
      }
    } else if (screen->tokensEnabled() && !screen->legalMoves().empty()) {
      const int revision = controller.state()->revision();
      tapAt(tokenPoint(*controller.state(), screen->legalMoves().front().token));
      ++tokenTaps;
      // The tap either starts the move or asks which one.
      ASSERT_TRUE(passUntil([&] {
        return controller.busy() || controller.state()->revision() != revision ||
               find("move-line-0");
      }));
    }
    harness.advance(20ms);
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(controller.state()->over()) << "the match did not end";
  EXPECT_GT(dieTaps, 0);
  EXPECT_GT(tokenTaps, 0);

  harness.advance(3s);
  ASSERT_TRUE(waitFor("play-again"));
  ASSERT_TRUE(find("winner-title"));
  QQuickItem* home = find("game-home");
  ASSERT_TRUE(home);
  tap(home);
  EXPECT_TRUE(passUntil([&] { return nav->depth() == 1; })) << nav->depth();
  EXPECT_TRUE(harness.document().has_value()) << "the finished match stays stored";
}

INSTANTIATE_TEST_SUITE_P(BothRulesets, WholeMatchThroughTheScreens,
                         ::testing::Values(Ruleset::varnesian, Ruleset::classic),
                         [](const auto& info) { return std::string(name(info.param)); });

}  // namespace
}  // namespace ludo

#pragma once

// The app's page stack in a window, onto which tests push the game screen for a harnessed
// controller; items are found among those shown, as a player sees them.
#include "controller_harness.h"
#include "game_screen/game_screen.h"
#include "game_screen/game_screen_state.h"
#include "navigation/navigator.h"
#include "quick_scene.h"

namespace ludo::testing {

class ScreenScene : public QuickScene {
 public:
  explicit ScreenScene(QSize size = {1080, 800})
      : QuickScene(R"(
          import QtQuick
          import Ludo.Navigation
          PageStack {
            initialItem: Item { objectName: "root-page" }
          })",
                   size) {
    if (root()) root()->forceActiveFocus();
  }

  Navigator* navigator() const { return root()->property("navigator").value<Navigator*>(); }

  // Pushes the game screen and waits until it stands in place and has been drawn.
  QQuickItem* pushGame(ControllerHarness& harness) {
    navigator()->push(GameScreen::source(), GameScreen::properties(&harness.container, nullptr));
    waitFor([this] { return !root()->property("busy").toBool(); });
    waitForFrame();
    return navigator()->currentPage();
  }

  GameScreenState* state() const {
    QQuickItem* page = navigator()->currentPage();
    return page ? page->findChild<GameScreenState*>() : nullptr;
  }

  // Searches the whole window, popups included, among the items shown.
  QQuickItem* find(const QString& objectName) const { return findShown(objectName); }
};

}  // namespace ludo::testing

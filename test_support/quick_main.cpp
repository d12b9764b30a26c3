// Tests of the game's screens and components: a headless QGuiApplication with the game's
// fonts and theme, whose animations end at once.
#include "run_tests.h"
#include "ui_setup.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
  ludo::testing::preferOffscreen();
  QGuiApplication app(argc, argv);
  ludo::testing::useInstantMotion();
  ludo::testing::useGameLook(QStringLiteral(LUDO_SOURCE_DIR));
  return ludo::testing::runTests(argc, argv);
}

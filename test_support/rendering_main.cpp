// Tests that paint the board, dice and effects: a headless QGuiApplication with the fonts the
// painters use.
#include "rendering/rendering_fonts.h"
#include "run_tests.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

int main(int argc, char** argv) {
  ludo::testing::preferOffscreen();
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
  }
  QGuiApplication app(argc, argv);
  ludo::loadRenderingFonts(QStringLiteral(LUDO_SOURCE_DIR "/assets"));
  // As in the app, a QML engine has loaded Qt Quick before any item is made.
  QQmlEngine engine;
  QQmlComponent quick(&engine);
  quick.setData("import QtQuick\nItem {}", QUrl());
  delete quick.create();
  return ludo::testing::runTests(argc, argv);
}

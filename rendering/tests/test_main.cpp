#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include "rendering/rendering_fonts.h"

Q_IMPORT_QML_PLUGIN(Ludo_RenderingPlugin)

// Rendering tests need a GUI application; they run headless on the software scene graph.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8());
  }
  QGuiApplication app(argc, argv);
  ludo::loadRenderingFonts(QStringLiteral(LUDO_ASSET_DIR));
  // As in the app, a QML engine has loaded Qt Quick before any item is made.
  QQmlEngine engine;
  QQmlComponent quick(&engine);
  quick.setData("import QtQuick\nItem {}", QUrl());
  delete quick.create();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

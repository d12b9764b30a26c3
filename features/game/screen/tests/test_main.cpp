// The game screen's tests run inside a QGuiApplication with the game's fonts and theme, as the
// screen does in the game.
#include "theme/app_assets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_install.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <QGuiApplication>

Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_RenderingPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_NavigationPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_GameScreenPlugin)

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery runs the binary without the test environment: default to no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  ludo::AppAssets::setRoot(QStringLiteral(LUDO_SOURCE_DIR));
  ludo::loadAppFonts(QStringLiteral(LUDO_SOURCE_DIR));
  ludo::installTheme(ludo::glassTheme());
  return RUN_ALL_TESTS();
}

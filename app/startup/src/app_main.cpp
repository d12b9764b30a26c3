#include "startup/app_main.h"

#include "platform/audio_player.h"
#include "platform/plugin_registry.h"
#include "startup/license_registry.h"
#include "startup/sound_credit.h"
#include "startup/splash_gate_state.h"
#include "startup/startup_app.h"
#include "startup/ui_binding.h"
#include "theme/app_assets.h"

#include <engine_qt/app_launch.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QQuickView>

#include <cstring>
#include <iostream>

Q_IMPORT_QML_PLUGIN(Ludo_StartupPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
#ifdef LUDO_WITH_RENDERING
Q_IMPORT_QML_PLUGIN(Ludo_RenderingPlugin)
#endif
#ifdef LUDO_WITH_NAVIGATION
Q_IMPORT_QML_PLUGIN(Ludo_NavigationPlugin)
#endif
#ifdef LUDO_WITH_SETTINGS_DIALOG
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)
#endif
#ifdef LUDO_WITH_HOME
Q_IMPORT_QML_PLUGIN(Ludo_HomePlugin)
#endif
#ifdef LUDO_WITH_HOME_SHEETS
#include "home_sheets/font_licenses.h"
Q_IMPORT_QML_PLUGIN(Ludo_Home_SheetsPlugin)
#endif
#ifdef LUDO_WITH_SETUP
Q_IMPORT_QML_PLUGIN(Ludo_SetupPlugin)
#endif
#ifdef LUDO_WITH_GAME_SCREEN
Q_IMPORT_QML_PLUGIN(Ludo_GameScreenPlugin)
#endif
#ifdef LUDO_WITH_RECORDS
Q_IMPORT_QML_PLUGIN(Ludo_RecordsPlugin)
#endif
#ifdef LUDO_WITH_AUTH
Q_IMPORT_QML_PLUGIN(Ludo_AuthPlugin)
#endif

namespace ludo {

QCoro::Task<> main() {
  UiBinding& binding = UiBinding::ensureInitialized();
  LicenseRegistry::instance().addCollector(SoundCredit::collector(binding.assetRoot()));
#ifdef LUDO_WITH_HOME_SHEETS
  LicenseRegistry::instance().addCollector(FontLicenses::collector(binding.assetRoot()));
#endif
  binding.runApp(new StartupApp(StartupEnvironment::standard()));
  co_return;
}

}  // namespace ludo

#define LUDO_APP_EXPORT extern "C" __attribute__((visibility("default")))

LUDO_APP_EXPORT void LudoAppEntry_main(const LudoAppLaunch* launch) {
  const QString assetFolder = QString::fromUtf8(launch->assetFolder);
  // The splash's pictures take longer to decode than the fonts and the QML take to load, so
  // they start first, on worker threads; the fonts set the same asset folder again.
  ludo::AppAssets::setRoot(assetFolder);
  ludo::SplashGateState::prefetchPictures();
  ludo::UiBinding::attach(static_cast<QQuickView*>(launch->view), assetFolder);
  ludo::main();
}

// The desktop's plug-ins run inside the app; the host's registration makes them available.
LUDO_APP_EXPORT void LudoAppPluginRegistered(const char* pluginName) {
  if (std::strcmp(pluginName, ludo::kAudioPlayerPluginName) == 0) {
    ludo::registerAudioPlayerPlugin(ludo::PluginRegistry::global());
  } else {
    std::cerr << "No desktop plug-in is registered under " << pluginName << '\n';
  }
}

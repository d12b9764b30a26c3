#include "startup/app_main.h"

#include "navigation/app_lifecycle.h"
#include "platform/audio_player.h"
#include "platform/channel_audio_player.h"
#include "platform/plugin_channel.h"
#include "platform/plugin_registry.h"
#include "session/license_registry.h"
#include "session/sound_credit.h"
#include "startup/splash_gate_state.h"
#include "startup/startup_app.h"
#include "startup/ui_binding.h"
#include "theme/app_assets.h"

#include <engine_qt/app_launch.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QQuickView>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>

Q_IMPORT_QML_PLUGIN(Ludo_StartupPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SessionPlugin)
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
#include "home_sheets/third_party_licenses.h"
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
  LicenseRegistry::instance().addCollector(ThirdPartyLicenses::collector(binding.assetRoot()));
#endif
  binding.runApp(new StartupApp(StartupEnvironment::standard()));
  co_return;
}

}  // namespace ludo

#ifdef _WIN32
#define LUDO_APP_EXPORT extern "C" __declspec(dllexport)
#else
#define LUDO_APP_EXPORT extern "C" __attribute__((visibility("default")))
#endif

LUDO_APP_EXPORT void LudoAppEntry_main(const LudoAppLaunch* launch) {
  const QString assetFolder = QString::fromUtf8(launch->assetFolder);
  // The splash's pictures take longer to decode than the fonts and the QML take to load, so
  // they start first, on worker threads; the fonts set the same asset folder again.
  ludo::AppAssets::setRoot(assetFolder);
  // The host's native plug-ins answer through the engine's channels.
  if (launch->sendMessage != nullptr) {
    ludo::PluginChannel::setSender([engine = launch->engine, send = launch->sendMessage](
                                       const std::string& channel, const QByteArray& message,
                                       std::function<void(QByteArray)> reply) {
      auto* answer = new std::function<void(QByteArray)>(std::move(reply));
      const bool sent = send(
          engine, channel.c_str(), reinterpret_cast<const uint8_t*>(message.constData()),
          static_cast<size_t>(message.size()),
          [](void* userData, const uint8_t* data, size_t size) {
            std::unique_ptr<std::function<void(QByteArray)>> owned(
                static_cast<std::function<void(QByteArray)>*>(userData));
            (*owned)(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
          },
          answer);
      if (!sent) delete answer;
      return sent;
    });
  }
  ludo::SplashGateState::prefetchPictures();
  ludo::UiBinding::attach(static_cast<QQuickView*>(launch->view), assetFolder);
  ludo::main();
}

// The desktop's plug-ins run inside the app; the host's registration makes them available.
LUDO_APP_EXPORT void LudoAppPluginRegistered(const char* pluginName) {
  // Plug-ins that live wholly in the Windows host, answering on their own channels: the app
  // has nothing of its own to register for them.
  static constexpr const char* kHostOnly[] = {"firestore", "firebase_auth", "firebase_core",
                                              "url_opener"};
  if (std::strcmp(pluginName, ludo::kAudioPlayerPluginName) == 0) {
    ludo::registerAudioPlayerPlugin(ludo::PluginRegistry::global());
  } else if (std::strcmp(pluginName, ludo::kNativeAudioPlayerPluginName) == 0) {
    // The Windows host's own audio player, reached through its channel.
    ludo::registerNativeAudioPlayerPlugin(ludo::PluginRegistry::global());
  } else if (std::none_of(std::begin(kHostOnly), std::end(kHostOnly),
                          [&](const char* name) { return std::strcmp(pluginName, name) == 0; })) {
    std::cerr << "No desktop plug-in is registered under " << pluginName << '\n';
  }
}

// The Windows host's frame holds the view as a child window, so Qt never sees the frame
// minimised, restored or closed; the engine passes on what the frame's messages say.
LUDO_APP_EXPORT void LudoAppLifecycleChanged(const char* state) {
  static constexpr std::pair<const char*, ludo::AppLifecycleState> kStates[] = {
      {"resumed", ludo::AppLifecycleState::resumed},
      {"hidden", ludo::AppLifecycleState::hidden},
      {"detached", ludo::AppLifecycleState::detached}};
  for (const auto& [name, value] : kStates) {
    if (std::strcmp(state, name) == 0) ludo::AppLifecycle::instance().setState(value);
  }
}

// A minimal app library for the engine's tests: its entry shows app/main.qml from the asset
// folder and records what it was given.
#include <engine_qt/app_launch.h>

#include <QDir>
#include <QQuickView>
#include <QUrl>

#include <string>

namespace {
std::string journal;
}

extern "C" {

__attribute__((visibility("default"))) void LudoAppEntry_main(const LudoAppLaunch* launch) {
  journal += "main";
  for (size_t i = 0; i < launch->argumentCount; ++i) {
    journal += std::string(" [") + launch->arguments[i] + "]";
  }
  journal += ";";
  // Asked to, the app greets the host's test plug-in and records its answer.
  if (launch->argumentCount > 0 && std::string(launch->arguments[0]) == "--send") {
    const std::string hello = "hello";
    const bool sent = launch->sendMessage(
        launch->engine, "ludo/test", reinterpret_cast<const uint8_t*>(hello.data()), hello.size(),
        [](void*, const uint8_t* data, size_t size) {
          journal += "reply " + std::string(reinterpret_cast<const char*>(data), size) + ";";
        },
        nullptr);
    if (!sent) journal += "no plug-in;";
  }
  auto* view = static_cast<QQuickView*>(launch->view);
  view->setSource(QUrl::fromLocalFile(QDir(launch->assetFolder).filePath("app/main.qml")));
}

__attribute__((visibility("default"))) void LudoAppPluginRegistered(const char* name) {
  journal += std::string("plugin ") + name + ";";
}

__attribute__((visibility("default"))) void LudoAppLifecycleChanged(const char* state) {
  journal += std::string("lifecycle ") + state + ";";
}

__attribute__((visibility("default"))) const char* LudoTestAppJournal() {
  return journal.c_str();
}

}  // extern "C"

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
  auto* view = static_cast<QQuickView*>(launch->view);
  view->setSource(QUrl::fromLocalFile(QDir(launch->assetFolder).filePath("app/main.qml")));
}

__attribute__((visibility("default"))) void LudoAppPluginRegistered(const char* name) {
  journal += std::string("plugin ") + name + ";";
}

__attribute__((visibility("default"))) const char* LudoTestAppJournal() {
  return journal.c_str();
}

}  // extern "C"

#pragma once

#include <engine/engine_api.h>
#include <engine_common/creation_error.h>
#include <engine_common/window_lifecycle.h>
#include <engine_qt/app_launch.h>

#include "fontconfig_preload.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QQuickView>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct LudoEnginePluginRegistrar {
  struct LudoEngine* engine;
  std::string pluginName;
};

// The engine: the app library and its entry point, the plug-in registrars and channels, and
// the next-frame callback of the view it draws into.
struct LudoEngine : public QObject {
 public:
  LudoEngine() = default;
  ~LudoEngine() override;

  // Checks the asset folder, loads the app library and finds its entry point.
  ludo::engine::CreationFailure load(const LudoEngineProject& project);
  // Runs the entry point with `view` as the app's window; the controller calls it from the
  // event loop, after the host has registered its plug-ins.
  void run(QQuickView* view);
  void watch(QQuickView* view);

  LudoEnginePluginRegistrar* registrar(const std::string& pluginName);
  bool setHandler(const std::string& channel, LudoEngineMessageHandler handler, void* userData,
                  LudoEngineReleaseCallback release);
  // Hands a message to its channel's handler; the answer reaches `answer` on this thread.
  bool send(const std::string& channel, const uint8_t* message, size_t size,
            std::function<void(const uint8_t*, size_t)> answer);
  void setNextFrameCallback(LudoEngineFrameCallback callback, void* userData);
  void reloadSystemFonts();
  // Tells the app its new lifecycle state, when it listens.
  void lifecycleChanged(ludo::engine::Lifecycle state);

 private:
  void frameDrawn();

  QLibrary _library;
  LudoAppEntryFunction _entry = nullptr;
  LudoAppPluginHook _pluginHook = nullptr;
  LudoAppLifecycleHook _lifecycleHook = nullptr;
  std::string _assetFolder;
  std::vector<std::string> _arguments;
  std::map<std::string, std::unique_ptr<LudoEnginePluginRegistrar>> _registrars;
  struct Handler {
    LudoEngineMessageHandler function;
    void* userData;
    LudoEngineReleaseCallback release;
  };
  static void release(const Handler& handler);
  std::map<std::string, Handler> _handlers;
  LudoEngineFrameCallback _nextFrame = nullptr;
  void* _nextFrameData = nullptr;
  QPointer<QQuickView> _view;
};

// Owns the engine and its view, and the application object when it had to make one.
struct LudoEngineViewController {
  LudoEngineViewController() = default;
  ~LudoEngineViewController();
  LudoEngineViewController(const LudoEngineViewController&) = delete;
  LudoEngineViewController& operator=(const LudoEngineViewController&) = delete;

  // Makes the application object when there is none, then the engine and the view.
  ludo::engine::CreationFailure start(int width, int height, const LudoEngineProject* project);

  // The view's native window for a host that embeds it (Windows): made on first use, and the
  // view joins the window the host puts it in on the event loop's next turn.
  void* nativeChildWindow();
  // Takes the app's lifecycle from the host's top-level window; consumes nothing.
  bool handleTopLevelMessage(uint32_t message, uintptr_t wparam);

  FontconfigPreload fontconfig;
  std::unique_ptr<QGuiApplication> ownApplication;
  std::unique_ptr<LudoEngine> engine;
  std::unique_ptr<QWindow> hostWindow;  // declared before the view, so it outlives it
  std::unique_ptr<QQuickView> view;
  bool embedding = false;
  ludo::engine::WindowLifecycle lifecycle;
};

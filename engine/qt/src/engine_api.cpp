// The engine API over Qt Quick: the view is a QQuickView, the app library is loaded with
// QLibrary and its entry point fills the view.
#include <engine/engine_api.h>
#include <engine_common/creation_error.h>
#include <engine_common/monitor_dpi.h>
#include <engine_common/reply_table.h>
#include <engine_qt/qt_engine.h>

#include <QGuiApplication>
#include <QScreen>

#include <iostream>
#include <memory>
#include <new>

#include "qt_engine.h"

extern "C" {

// The macro is expanded when the engine is built, so a host built against another header reads the
// engine's number here and can compare it with its own.
uint32_t LudoEngineGetApiVersion(void) {
  return LUDO_ENGINE_API_VERSION;
}

LudoEngineViewControllerRef LudoEngineViewControllerCreate(int width, int height,
                                                           const LudoEngineProject* project,
                                                           LudoEngineError* error) {
  using ludo::engine::CreationFailure;
  // Nothing may throw across the C boundary.
  try {
    // Owned here until start succeeds, so a failure or an exception destroys the half-started
    // controller; release then hands it to the host.
    auto controller = std::make_unique<LudoEngineViewController>();
    const CreationFailure failure = controller->start(width, height, project);
    // Reported on success too, which clears the caller's error. A width of 0 with a valid project
    // gives LudoEngineErrorInvalidArgument and a null result.
    ludo::engine::reportCreation(error, failure);
    return failure.code == LudoEngineErrorNone ? controller.release() : nullptr;
  } catch (const std::bad_alloc&) {
    // Caught first because bad_alloc is itself a std::exception and would otherwise be reported as
    // a graphics error.
    ludo::engine::reportCreation(error, {LudoEngineErrorOutOfMemory, "out of memory"});
  } catch (const std::exception& failure) {
    ludo::engine::reportCreation(error, {LudoEngineErrorGraphics, failure.what()});
  }
  return nullptr;
}

void LudoEngineViewControllerDestroy(LudoEngineViewControllerRef controller) {
  // The destructor takes down the view before the engine, and the application object last. Engine
  // and registrar handles dangle afterwards.
  delete controller;
}

LudoEngineRef LudoEngineViewControllerGetEngine(LudoEngineViewControllerRef controller) {
  return controller == nullptr ? nullptr : controller->engine.get();
}

void* LudoEngineViewControllerGetViewWindow(LudoEngineViewControllerRef controller) {
  // More than a getter: on Windows the first call also queues the step that ties the view to its
  // parent, so the host must re-parent the window before its message loop runs again.
  return controller == nullptr ? nullptr : controller->nativeChildWindow();
}

// False for every message, so the host goes on with its own handling and *result stays unwritten.
// The app's lifecycle hook runs inside this call.
bool LudoEngineViewControllerHandleTopLevelMessage(LudoEngineViewControllerRef controller, void*,
                                                   uint32_t message, uintptr_t wparam, intptr_t,
                                                   intptr_t*) {
  // Everything else of the frame's reaches Qt through the view's own window.
  return controller != nullptr && controller->handleTopLevelMessage(message, wparam);
}

void LudoEngineViewControllerForceRedraw(LudoEngineViewControllerRef controller) {
  if (controller != nullptr && controller->view) controller->view->update();
}

void LudoEngineReloadSystemFonts(LudoEngineRef engine) {
  if (engine != nullptr) engine->reloadSystemFonts();
}

void LudoEngineSetNextFrameCallback(LudoEngineRef engine, LudoEngineFrameCallback callback,
                                    void* userData) {
  // A null callback cancels the pending one.
  if (engine != nullptr) engine->setNextFrameCallback(callback, userData);
}

LudoEnginePluginRegistrarRef LudoEngineGetPluginRegistrar(LudoEngineRef engine,
                                                          const char* pluginName) {
  if (engine == nullptr || pluginName == nullptr || *pluginName == '\0') return nullptr;
  // The first request for a name creates the registrar and tells the app library's plug-in hook,
  // if it has one.
  return engine->registrar(pluginName);
}

bool LudoEnginePluginRegistrarSetMessageHandler(LudoEnginePluginRegistrarRef registrar,
                                                const char* channel,
                                                LudoEngineMessageHandler handler, void* userData,
                                                LudoEngineReleaseCallback release) {
  if (registrar == nullptr || channel == nullptr) return false;
  // Handlers are keyed by channel alone, so a second plug-in naming the same channel replaces the
  // first one's handler.
  return registrar->engine->setHandler(channel, handler, userData, release);
}

void LudoEngineRespond(LudoEngineResponseRef response, const uint8_t* data, size_t size) {
  ludo::engine::ReplyTable::respond(response, data, size);
}

unsigned int LudoEngineGetDpiForMonitor(void* monitor) {
#ifdef _WIN32
  // The host asks with an HMONITOR, before the engine and its screens exist.
  return ludo::engine::windowsMonitorDpi(monitor);
#else
  // On Linux a monitor is a QScreen; Qt's logical DPI already holds the desktop's scale.
  auto* screen = static_cast<QScreen*>(monitor);
  // The pointer is only compared with the known screens before use, so one for a removed screen
  // yields 96.
  if (screen == nullptr || QGuiApplication::instance() == nullptr ||
      !QGuiApplication::screens().contains(screen)) {
    return 96;
  }
  // Adding 0.5 rounds to nearest: 96 x 1.25 gives 120.5, cut to 120.
  return static_cast<unsigned int>(screen->logicalDotsPerInch() * screen->devicePixelRatio() + 0.5);
#endif
}

void LudoEngineResyncOutputStreams(void) {
  std::ios::sync_with_stdio(true);
  // A stream whose earlier write failed ignores further output until its error state is cleared.
  std::cout.clear();
  std::cerr.clear();
}

}  // extern "C"

namespace ludo::qtengine {

QQuickView* view(LudoEngineViewControllerRef controller) {
  return controller == nullptr ? nullptr : controller->view.get();
}

bool sendPlatformMessage(LudoEngineRef engine, const char* channel, const uint8_t* message,
                         size_t size, void (*reply)(void*, const uint8_t*, size_t),
                         void* userData) {
  if (engine == nullptr || channel == nullptr) return false;
  // userData must outlive the reply, which never runs if the engine shuts down first; data is
  // valid only during the reply.
  return engine->send(channel, message, size, [reply, userData](const uint8_t* data, size_t n) {
    if (reply != nullptr) reply(userData, data, n);
  });
}

}  // namespace ludo::qtengine

// The engine interface and the test controls, mapped onto the stand-in's classes.
#include <engine/engine_api.h>
#include <standin/standin_control.h>

#include <windows.h>

#include <cstring>
#include <string>

#include <engine_common/creation_error.h>
#include <engine_common/monitor_dpi.h>
#include <engine_common/reply_table.h>

#include <memory>
#include <new>

#include "standin_engine.h"
#include "standin_log.h"
#include "standin_view_controller.h"

using ludo::standin::StandinEngine;
using ludo::standin::StandinLog;
using ludo::standin::StandinViewController;

namespace {

// C callers see opaque references. The casts here and in Engine undo the ones made when the
// reference was handed out, so a reference must come from this interface.
StandinViewController* Controller(LudoEngineViewControllerRef controller) {
  return reinterpret_cast<StandinViewController*>(controller);
}

StandinEngine* Engine(LudoEngineRef engine) {
  return reinterpret_cast<StandinEngine*>(engine);
}

}  // namespace

extern "C" {

uint32_t LudoEngineGetApiVersion(void) {
  return LUDO_ENGINE_API_VERSION;
}

// On success the caller owns the controller and ends it with LudoEngineViewControllerDestroy. On
// failure it gets null, and the reason goes to `error`.
LudoEngineViewControllerRef LudoEngineViewControllerCreate(int width, int height,
                                                           const LudoEngineProject* project,
                                                           LudoEngineError* error) {
  // Nothing may throw across the C boundary.
  try {
    auto controller = std::make_unique<StandinViewController>();
    const ludo::engine::CreationFailure failure = controller->Start(width, height, project);
    // Reported before the branch, so success passes through here too, with the code for no error.
    ludo::engine::reportCreation(error, failure);
    // Returning here destroys the controller that failed to start, as the unique_ptr still owns
    // it.
    if (failure.code != LudoEngineErrorNone) return nullptr;
    return reinterpret_cast<LudoEngineViewControllerRef>(controller.release());
  } catch (const std::bad_alloc&) {
    ludo::engine::reportCreation(error, {LudoEngineErrorOutOfMemory, "out of memory"});
  }
  return nullptr;
}

void LudoEngineViewControllerDestroy(LudoEngineViewControllerRef controller) {
  // Null is allowed, since deleting a null pointer does nothing.
  delete Controller(controller);
}

LudoEngineRef LudoEngineViewControllerGetEngine(LudoEngineViewControllerRef controller) {
  if (controller == nullptr) return nullptr;
  return reinterpret_cast<LudoEngineRef>(Controller(controller)->Engine());
}

void* LudoEngineViewControllerGetViewWindow(LudoEngineViewControllerRef controller) {
  // The view is checked as well as the controller, since a controller can be without one.
  if (controller == nullptr || Controller(controller)->View() == nullptr) return nullptr;
  return Controller(controller)->View()->Window();
}

bool LudoEngineViewControllerHandleTopLevelMessage(LudoEngineViewControllerRef controller,
                                                   void* window, uint32_t message, uintptr_t wparam,
                                                   intptr_t lparam, intptr_t* result) {
  // False tells the host that the message was not consumed; `result` stays untouched.
  if (controller == nullptr) return false;
  return Controller(controller)->HandleTopLevelMessage(window, message, wparam, lparam, result);
}

void LudoEngineViewControllerForceRedraw(LudoEngineViewControllerRef controller) {
  if (controller != nullptr && Controller(controller)->View() != nullptr) {
    Controller(controller)->View()->RequestFrame();
  }
}

void LudoEngineReloadSystemFonts(LudoEngineRef engine) {
  if (engine != nullptr) Engine(engine)->ReloadFonts();
}

void LudoEngineSetNextFrameCallback(LudoEngineRef engine, LudoEngineFrameCallback callback,
                                    void* userData) {
  if (engine != nullptr) Engine(engine)->SetNextFrameCallback(callback, userData);
}

LudoEnginePluginRegistrarRef LudoEngineGetPluginRegistrar(LudoEngineRef engine,
                                                          const char* pluginName) {
  // Refused before RegistrarFor, which would otherwise store a registrar under the empty name and
  // log it.
  if (engine == nullptr || pluginName == nullptr || *pluginName == '\0') return nullptr;
  return reinterpret_cast<LudoEnginePluginRegistrarRef>(Engine(engine)->RegistrarFor(pluginName));
}

bool LudoEnginePluginRegistrarSetMessageHandler(LudoEnginePluginRegistrarRef registrar,
                                                const char* channel,
                                                LudoEngineMessageHandler handler, void* userData,
                                                LudoEngineReleaseCallback release) {
  if (registrar == nullptr || channel == nullptr) return false;
  // The registrar carries its engine, so the caller need not name one.
  auto* entry = reinterpret_cast<StandinEngine::Registrar*>(registrar);
  // An empty channel name passes the check above and is refused by SetHandler, with the same
  // false.
  return entry->engine->SetHandler(entry, channel, handler, userData, release);
}

void LudoEngineRespond(LudoEngineResponseRef response, const uint8_t* data, size_t size) {
  // The response reference alone leads to the waiting reply that Send opened, so no engine is
  // asked for.
  ludo::engine::ReplyTable::respond(response, data, size);
}

unsigned int LudoEngineGetDpiForMonitor(void* monitor) {
  return ludo::engine::windowsMonitorDpi(monitor);
}

void LudoEngineResyncOutputStreams(void) {
  StandinLog::Instance().Add("streams resynced");
}

const char* LudoStandinLog(void) {
  // Kept alive until the next call, so the caller may read it as a C string.
  static std::string copy;
  // Overwrites the text handed out by the call before; a test that compares two states must copy
  // the first.
  copy = StandinLog::Instance().Text();
  return copy.c_str();
}

// Clears process-wide records only; registrars, handlers and a pending frame callback stay as they
// are.
void LudoStandinReset(void) {
  StandinLog::Instance().Clear();
  StandinViewController::ForgetConsumedMessage();
}

void LudoStandinConsumeMessage(uint32_t message, intptr_t result) {
  StandinViewController::ConsumeMessage(message, result);
}

bool LudoStandinSendMessage(const char* channel, const char* message, char* reply,
                            size_t capacity) {
  // This is the engine that last handed out a registrar. It is null, and the call fails, before
  // any did so or once that engine is destroyed.
  StandinEngine* engine = StandinEngine::Current();
  if (engine == nullptr || channel == nullptr || message == nullptr) return false;
  std::string answer;
  bool answered = false;
  const bool delivered = engine->Send(channel, message, [&](const std::string& data) {
    answer = data;
    answered = true;
  });
  // Only an answer given during the call can land in the caller's buffer.
  if (!delivered || !answered) return false;
  // A zero capacity is kept out because capacity - 1 would wrap round to a huge length.
  if (reply != nullptr && capacity > 0) {
    // One byte is kept for the terminator: with capacity 5, the answer "echo:ping" is cut to
    // "echo" and reply[4] becomes zero.
    const size_t length = answer.size() < capacity - 1 ? answer.size() : capacity - 1;
    std::memcpy(reply, answer.data(), length);
    reply[length] = '\0';
  }
  // True even without a buffer, so a caller can ask merely whether the channel answered.
  return true;
}

bool LudoStandinSendPlatformMessage(LudoEngineRef engine, const char* channel,
                                    const uint8_t* message, size_t size,
                                    void (*reply)(void* userData, const uint8_t* data, size_t size),
                                    void* userData) {
  if (engine == nullptr || channel == nullptr) return false;
  std::string bytes;
  // A null message is sent as an empty one, whatever `size` says.
  if (message != nullptr) bytes.assign(reinterpret_cast<const char*>(message), size);
  // The pointers are captured by value because the answer may come after this function has
  // returned; `userData` must stay valid until then.
  return Engine(engine)->Send(channel, bytes, [reply, userData](const std::string& answer) {
    // Without a reply function the message is still delivered and its answer dropped.
    if (reply != nullptr) {
      reply(userData, reinterpret_cast<const uint8_t*>(answer.data()), answer.size());
    }
  });
}

}  // extern "C"

#pragma once

#include <engine/engine_api.h>

#include <functional>
#include <string>
#include <vector>

namespace ludo::engine_contract {

// What the contract test needs beyond the engine interface; each engine build
// gives its own (the Qt engine on Linux, the stand-in under Wine).
struct ContractDriver {
  // The running program's folder, and an existing asset folder and app
  // library for this engine, all absolute.
  static std::string programFolder();
  static std::string assetFolder();
  static std::string appLibrary();
  // Sends a message on a channel as the app would; the answer reaches reply
  // on the engine's thread. False when no handler listens.
  static bool send(LudoEngineRef engine, const char* channel, const std::string& message,
                   void (*reply)(void* userData, const uint8_t* data, size_t size), void* userData);
  // Runs the engine thread's events until done holds or the time is up.
  static bool pumpUntil(const std::function<bool()>& done, int milliseconds);
  // Lets the view draw frames (an engine may draw nothing while hidden).
  static void showView(LudoEngineViewControllerRef controller);
  // Every lifecycle state the app has been told so far, in order.
  static std::vector<std::string> lifecycle();
};

}  // namespace ludo::engine_contract

#pragma once

#include <engine/engine_api.h>

namespace ludo::plugins {

// A Firebase plug-in of this build: Firebase is not configured, so its channel
// answers every call with the same "not configured" error instead of an SDK call.
class UnconfiguredServicePlugin {
 public:
  // The reply to every message; the app reads it as a failed call.
  static constexpr char kReply[] = "error:not-configured:Firebase is not configured in this build.";

  // Listens on the channel "ludo/" followed by the plug-in's name.
  static void Register(LudoEnginePluginRegistrarRef registrar, const char* pluginName);

 private:
  static void Answer(void* userData, const uint8_t* message, size_t messageSize,
                     LudoEngineResponseRef response);
};

}  // namespace ludo::plugins

#pragma once

#include <engine/engine_api.h>

namespace ludo::plugins {

// A plug-in channel that answers each message with the plug-in's name, a colon and the message.
class EchoChannel {
 public:
  static void Register(LudoEnginePluginRegistrarRef registrar, const char* pluginName);

 private:
  static void Answer(void* pluginName, const uint8_t* message, size_t messageSize,
                     LudoEngineResponseRef response);
};

}  // namespace ludo::plugins

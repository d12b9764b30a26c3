#include "echo_channel.h"

#include <string>

namespace ludo::plugins {

void EchoChannel::Register(LudoEnginePluginRegistrarRef registrar, const char* pluginName) {
  if (registrar == nullptr) return;
  const std::string channel = std::string("ludo/") + pluginName;
  // The name is a string literal of the plug-in, alive as long as the library.
  LudoEnginePluginRegistrarSetMessageHandler(registrar, channel.c_str(), &EchoChannel::Answer,
                                             const_cast<char*>(pluginName), nullptr);
}

void EchoChannel::Answer(void* pluginName, const uint8_t* message, size_t messageSize,
                         LudoEngineResponseRef response) {
  std::string reply = static_cast<const char*>(pluginName);
  reply += ':';
  reply.append(reinterpret_cast<const char*>(message), messageSize);
  LudoEngineRespond(response, reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
}

}  // namespace ludo::plugins

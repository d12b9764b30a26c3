/*
 * Installs one stateless handler under each name it is given; the handler ignores who called and
 * what was asked, so no user data is registered with it.
 */
#include "unconfigured_service_plugin.h"

#include <cstring>
#include <string>

namespace ludo::plugins {

void UnconfiguredServicePlugin::Register(LudoEnginePluginRegistrarRef registrar,
                                         const char* pluginName) {
  if (registrar == nullptr) return;
  const std::string channel = std::string("ludo/") + pluginName;
  LudoEnginePluginRegistrarSetMessageHandler(registrar, channel.c_str(),
                                             &UnconfiguredServicePlugin::Answer, nullptr, nullptr);
}

void UnconfiguredServicePlugin::Answer(void*, const uint8_t*, size_t,
                                       LudoEngineResponseRef response) {
  // strlen leaves the terminating null out, so the app receives just the text.
  LudoEngineRespond(response, reinterpret_cast<const uint8_t*>(kReply), std::strlen(kReply));
}

}  // namespace ludo::plugins

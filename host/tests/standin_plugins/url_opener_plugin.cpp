/*
 * Puts the shared echo channel behind the URL opener's registration function.
 */
#include <plugins/url_opener_plugin.h>

#include "echo_channel.h"

extern "C" void UrlOpenerPluginRegister(LudoEnginePluginRegistrarRef registrar) {
  ludo::plugins::EchoChannel::Register(registrar, LUDO_URL_OPENER_PLUGIN_NAME);
}

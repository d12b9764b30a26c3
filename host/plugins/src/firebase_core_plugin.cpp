/*
 * Registers the shared fixed-reply handler under the Core name, adding no behaviour itself.
 */
#include <plugins/firebase_core_plugin.h>

#include "unconfigured_service_plugin.h"

extern "C" void FirebaseCorePluginRegister(LudoEnginePluginRegistrarRef registrar) {
  ludo::plugins::UnconfiguredServicePlugin::Register(registrar, LUDO_FIREBASE_CORE_PLUGIN_NAME);
}

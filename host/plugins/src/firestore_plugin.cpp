/*
 * Registers the shared fixed-reply handler under the Firestore name, adding no behaviour itself.
 */
#include <plugins/firestore_plugin.h>

#include "unconfigured_service_plugin.h"

extern "C" void FirestorePluginRegister(LudoEnginePluginRegistrarRef registrar) {
  ludo::plugins::UnconfiguredServicePlugin::Register(registrar, LUDO_FIRESTORE_PLUGIN_NAME);
}

/*
 * Registers the shared fixed-reply handler under the Auth name, adding no behaviour itself.
 */
#include <plugins/firebase_auth_plugin.h>

#include "unconfigured_service_plugin.h"

extern "C" void FirebaseAuthPluginRegister(LudoEnginePluginRegistrarRef registrar) {
  ludo::plugins::UnconfiguredServicePlugin::Register(registrar, LUDO_FIREBASE_AUTH_PLUGIN_NAME);
}

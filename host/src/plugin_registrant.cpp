/*
 * Asks the engine for a registrar under each plug-in's name and hands it straight to that
 * plug-in's register function. The engine must therefore already exist, and the order of the calls
 * is the one that engine_window_test.cpp expects in its record.
 */
#include "plugin_registrant.h"

#include <plugins/audio_player_plugin.h>
#include <plugins/firebase_auth_plugin.h>
#include <plugins/firebase_core_plugin.h>
#include <plugins/firestore_plugin.h>
#include <plugins/url_opener_plugin.h>

namespace ludo::host {

void RegisterAllPlugins(LudoEngineRef registry) {
  AudioPlayerPluginRegister(LudoEngineGetPluginRegistrar(registry, LUDO_AUDIO_PLAYER_PLUGIN_NAME));
  FirestorePluginRegister(LudoEngineGetPluginRegistrar(registry, LUDO_FIRESTORE_PLUGIN_NAME));
  FirebaseAuthPluginRegister(
      LudoEngineGetPluginRegistrar(registry, LUDO_FIREBASE_AUTH_PLUGIN_NAME));
  FirebaseCorePluginRegister(
      LudoEngineGetPluginRegistrar(registry, LUDO_FIREBASE_CORE_PLUGIN_NAME));
  UrlOpenerPluginRegister(LudoEngineGetPluginRegistrar(registry, LUDO_URL_OPENER_PLUGIN_NAME));
}

}  // namespace ludo::host

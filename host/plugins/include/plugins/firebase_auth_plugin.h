/* Firebase authentication for the app; linked into the host and exported from it. */
#ifndef LUDO_PLUGINS_FIREBASE_AUTH_PLUGIN_H_
#define LUDO_PLUGINS_FIREBASE_AUTH_PLUGIN_H_

#include <engine/engine_api.h>
#include <plugins/plugin_export.h>

#if defined(__cplusplus)
extern "C" {
#endif

#define LUDO_FIREBASE_AUTH_PLUGIN_NAME "firebase_auth"

/* Registers the plug-in's channel with the registrar; a NULL registrar is ignored. */
LUDO_HOST_PLUGIN_EXPORT void FirebaseAuthPluginRegister(LudoEnginePluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* LUDO_PLUGINS_FIREBASE_AUTH_PLUGIN_H_ */

/* How the Qt engine starts the app library: the entry point it looks up and what that entry
 * receives. Shared by the engine and the app library only; hosts never see it. */
#ifndef LUDO_ENGINE_QT_APP_LAUNCH_H_
#define LUDO_ENGINE_QT_APP_LAUNCH_H_

#include <stddef.h>

#if defined(__cplusplus)
extern "C" {
#endif

typedef struct {
  void* view;              /* the engine's QQuickView, which the app fills */
  const char* assetFolder; /* the folder that holds the app's "assets/" */
  size_t argumentCount;
  const char* const* arguments;
} LudoAppLaunch;

/* The entry point named "main" is the exported function "LudoAppEntry_main". */
#define LUDO_APP_ENTRY_PREFIX "LudoAppEntry_"
typedef void (*LudoAppEntryFunction)(const LudoAppLaunch* launch);

/* Optional export of the app library: told the name of each plug-in the host registers. */
#define LUDO_APP_PLUGIN_HOOK "LudoAppPluginRegistered"
typedef void (*LudoAppPluginHook)(const char* pluginName);

#if defined(__cplusplus)
}
#endif

#endif /* LUDO_ENGINE_QT_APP_LAUNCH_H_ */

/* How the Qt engine starts the app library: the entry point it looks up and what that entry
 * receives. Shared by the engine and the app library only; hosts never see it. */
#ifndef LUDO_ENGINE_QT_APP_LAUNCH_H_
#define LUDO_ENGINE_QT_APP_LAUNCH_H_

#include <stddef.h>
#include <stdint.h>

#if defined(__cplusplus)
extern "C" {
#endif

/* Sends a message on a plug-in channel of the host; false when no plug-in listens. The answer
 * reaches `reply` once, on the app's thread, at once or later. */
typedef bool (*LudoAppSendMessage)(void* engine, const char* channel, const uint8_t* message,
                                   size_t size,
                                   void (*reply)(void* userData, const uint8_t* data, size_t size),
                                   void* userData);

typedef struct {
  void* view;              /* the engine's QQuickView, which the app fills */
  const char* assetFolder; /* the folder that holds the app's "assets/" */
  size_t argumentCount;
  const char* const* arguments;
  void* engine;                   /* handed back to sendMessage */
  LudoAppSendMessage sendMessage; /* the host's native plug-ins, through the engine */
} LudoAppLaunch;

/* The entry point named "main" is the exported function "LudoAppEntry_main". */
#define LUDO_APP_ENTRY_PREFIX "LudoAppEntry_"
typedef void (*LudoAppEntryFunction)(const LudoAppLaunch* launch);

/* Optional export of the app library: told the name of each plug-in the host registers. */
#define LUDO_APP_PLUGIN_HOOK "LudoAppPluginRegistered"
typedef void (*LudoAppPluginHook)(const char* pluginName);

/* Optional export of the app library: told, on the app's thread, each change of the app's
 * lifecycle that the host's window shows: "resumed", "hidden" or "detached". A host that embeds
 * the view in a window of its own is the only one who knows; "detached" comes while the window
 * and the app still exist, so whatever the app does on it is done before the window goes. */
#define LUDO_APP_LIFECYCLE_HOOK "LudoAppLifecycleChanged"
typedef void (*LudoAppLifecycleHook)(const char* state);

#if defined(__cplusplus)
}
#endif

#endif /* LUDO_ENGINE_QT_APP_LAUNCH_H_ */

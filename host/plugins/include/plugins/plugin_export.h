/* Export and import markers of the plug-in registration entries. */
#ifndef LUDO_PLUGINS_PLUGIN_EXPORT_H_
#define LUDO_PLUGINS_PLUGIN_EXPORT_H_

#if defined(_WIN32)
#define LUDO_PLUGIN_DLLEXPORT __declspec(dllexport)
#define LUDO_PLUGIN_DLLIMPORT __declspec(dllimport)
#else
#define LUDO_PLUGIN_DLLEXPORT __attribute__((visibility("default")))
#define LUDO_PLUGIN_DLLIMPORT
#endif

/* The Firebase plug-ins live in the host program, which exports their entries. */
#define LUDO_HOST_PLUGIN_EXPORT LUDO_PLUGIN_DLLEXPORT

#if defined(LUDO_AUDIO_PLAYER_PLUGIN_BUILD)
#define LUDO_AUDIO_PLAYER_PLUGIN_EXPORT LUDO_PLUGIN_DLLEXPORT
#else
#define LUDO_AUDIO_PLAYER_PLUGIN_EXPORT LUDO_PLUGIN_DLLIMPORT
#endif

#if defined(LUDO_URL_OPENER_PLUGIN_BUILD)
#define LUDO_URL_OPENER_PLUGIN_EXPORT LUDO_PLUGIN_DLLEXPORT
#else
#define LUDO_URL_OPENER_PLUGIN_EXPORT LUDO_PLUGIN_DLLIMPORT
#endif

#endif /* LUDO_PLUGINS_PLUGIN_EXPORT_H_ */

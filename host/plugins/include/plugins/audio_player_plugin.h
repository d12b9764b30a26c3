/* Plays the app's packaged sounds; an outside library the host imports at load time. */
#ifndef LUDO_PLUGINS_AUDIO_PLAYER_PLUGIN_H_
#define LUDO_PLUGINS_AUDIO_PLAYER_PLUGIN_H_

#include <engine/engine_api.h>
#include <plugins/plugin_export.h>

#if defined(__cplusplus)
extern "C" {
#endif

#define LUDO_AUDIO_PLAYER_PLUGIN_NAME "audio_player"

/* Registers the plug-in's channel with the registrar; a NULL registrar is ignored. */
LUDO_AUDIO_PLAYER_PLUGIN_EXPORT void AudioPlayerPluginRegister(
    LudoEnginePluginRegistrarRef registrar);

#if defined(__cplusplus)
}
#endif

#endif /* LUDO_PLUGINS_AUDIO_PLAYER_PLUGIN_H_ */

/*
 * Puts the shared echo channel behind the audio player's registration function.
 */
#include <plugins/audio_player_plugin.h>

#include "echo_channel.h"

extern "C" void AudioPlayerPluginRegister(LudoEnginePluginRegistrarRef registrar) {
  ludo::plugins::EchoChannel::Register(registrar, LUDO_AUDIO_PLAYER_PLUGIN_NAME);
}

#include "platform/audio_player.h"

#include "platform/plugin_registry.h"
#include "platform/sound_effect_player.h"

namespace ludo {

void registerAudioPlayerPlugin(PluginRegistry& registry) {
  registry.add<AudioPlayerFactory>(kAudioPlayerPluginName,
                                   AudioPlayerFactory(&SoundEffectPlayer::create));
}

AudioPlayerFactory audioPlayerFactory(PluginRegistry& registry) {
  if (!registry.find<AudioPlayerFactory>(kAudioPlayerPluginName))
    registerAudioPlayerPlugin(registry);
  return *registry.find<AudioPlayerFactory>(kAudioPlayerPluginName);
}

}  // namespace ludo

/*
 * Fixes at build time, through LUDO_WITH_QT_MULTIMEDIA, which audio player factory a registry
 * gets, and registers it on the first lookup that finds none.
 */
#include "platform/audio_player.h"

#include "platform/plugin_registry.h"
#ifdef LUDO_WITH_QT_MULTIMEDIA
#include "platform/sound_effects_module.h"
#else
#include "platform/channel_audio_player.h"
#endif

namespace ludo {

void registerAudioPlayerPlugin(PluginRegistry& registry) {
#ifdef LUDO_WITH_QT_MULTIMEDIA
  registry.add<AudioPlayerFactory>(kAudioPlayerPluginName,
                                   AudioPlayerFactory(&createModuleSoundEffectPlayer));
#else
  // Without Qt Multimedia (the Windows build) sound goes through the host's native plug-in.
  registerNativeAudioPlayerPlugin(registry);
#endif
}

AudioPlayerFactory audioPlayerFactory(PluginRegistry& registry) {
  // A factory registered earlier is kept; an entry of another type counts as not found and is
  // replaced.
  if (!registry.find<AudioPlayerFactory>(kAudioPlayerPluginName))
    registerAudioPlayerPlugin(registry);
  return *registry.find<AudioPlayerFactory>(kAudioPlayerPluginName);
}

}  // namespace ludo

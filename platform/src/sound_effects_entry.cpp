// The entry point of the sound effects module (see platform/sound_effects_module.h).
#include "platform/sound_effect_player.h"

extern "C" __attribute__((visibility("default"))) ludo::AudioPlayer* ludoCreateSoundEffectPlayer() {
  return new ludo::SoundEffectPlayer();
}

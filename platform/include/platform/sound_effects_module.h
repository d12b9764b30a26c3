#pragma once

#include "platform/audio_player.h"

namespace ludo {

// The QSoundEffect player is built as a module of its own, so that Qt Multimedia and the sound
// server's client libraries are loaded by the first player made rather than at start.

// The module's one entry point: makes a player that the caller owns.
using SoundEffectsModuleCreate = AudioPlayer* (*)();
inline constexpr const char* kSoundEffectsModuleEntry = "ludoCreateSoundEffectPlayer";

// A player from the module, loading it first if no player was made yet. The module is looked
// for beside the library or program this code is part of (the installed layout), then where
// the build put it. Throws when it cannot be loaded.
QCoro::Task<std::shared_ptr<AudioPlayer>> createModuleSoundEffectPlayer();

}  // namespace ludo

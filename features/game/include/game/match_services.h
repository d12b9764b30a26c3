#pragma once

#include "platform/audio_player.h"
#include "platform/clock.h"
#include "platform/haptics.h"
#include "platform/provider_container.h"

#include <QString>

#include <memory>

namespace ludo {

// What the match controller takes from the machine it runs on. Start-up overrides it with the
// app's asset folder; tests with a manual clock, a fake audio player and fake haptics.
struct MatchServices {
  Clock* clock = &Clock::system();
  // The app's "assets" folder, which holds the "audio/" sounds.
  QString assetFolder;
  // Empty: the registered audio player plug-in.
  AudioPlayerFactory playerFactory;
  std::shared_ptr<Haptics> haptics = Haptics::system();
};

// The system clock, the registered audio plug-in over "assets" beside the program, no haptics.
extern const Provider<MatchServices> matchServicesProvider;

}  // namespace ludo

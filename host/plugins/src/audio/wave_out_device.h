#pragma once

#include "audio_mixer.h"
#include "audio_player_channel.h"

#include <atomic>
#include <mutex>

namespace ludo::plugins {

// Plays the mixer through the system's default wave output. A thread feeds a few short
// buffers while anything plays and closes the device after a second of silence, so an idle
// game holds no audio device; wake() opens it again.
class WaveOutDevice : public AudioOutput {
 public:
  explicit WaveOutDevice(AudioMixer& mixer);
  void wake() override;

 private:
  void run();

  AudioMixer& _mixer;
  std::mutex _mutex;
  bool _running = false;
};

}  // namespace ludo::plugins

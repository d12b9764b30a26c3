#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace ludo::plugins {

// The players' voices, summed into one output. Each voice has its sound, a position, a
// volume and whether it plays; a voice that reaches its end stops and rewinds, ready to play
// again. Safe to use from the channel's thread while the output thread mixes.
class AudioMixer {
 public:
  using Samples = std::shared_ptr<const std::vector<int16_t>>;

  // Gives player `id` a new sound, stopped at its start; a voice is made on first use.
  void setSound(int id, Samples sound);
  void setVolume(int id, double volume);
  void seek(int id, std::chrono::milliseconds position);
  // Plays from the current position; false when the player has no sound.
  bool resume(int id);
  // Stops and rewinds to the start.
  void stop(int id);
  void remove(int id);

  // Writes `frames` mixed samples into `out`; silence where nothing plays.
  void mix(int16_t* out, size_t frames);
  bool anyPlaying() const;

 private:
  struct Voice {
    Samples sound;
    size_t position = 0;
    float volume = 1.0f;
    bool playing = false;
  };

  mutable std::mutex _mutex;
  std::map<int, Voice> _voices;
};

}  // namespace ludo::plugins

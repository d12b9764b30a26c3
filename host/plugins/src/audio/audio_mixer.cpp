/*
 * Keeps one voice per player id and adds the playing ones into a single block of 16-bit samples.
 * The control calls change a voice and mix() reads and advances it, all under one mutex, so a
 * block never sees a half-made change. Positions are counted in samples and stay within the
 * sound's length.
 */
#include "audio_mixer.h"

#include "wav_sound.h"

#include <algorithm>

namespace ludo::plugins {

void AudioMixer::setSound(int id, Samples sound) {
  std::lock_guard lock(_mutex);
  // The voice's volume is left as it is, so one set before the sound was loaded still applies.
  Voice& voice = _voices[id];
  voice.sound = std::move(sound);
  voice.position = 0;
  voice.playing = false;
}

void AudioMixer::setVolume(int id, double volume) {
  std::lock_guard lock(_mutex);
  _voices[id].volume = static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

void AudioMixer::seek(int id, std::chrono::milliseconds position) {
  std::lock_guard lock(_mutex);
  Voice& voice = _voices[id];
  const size_t length = voice.sound ? voice.sound->size() : 0;
  const auto frame = std::max<int64_t>(0, position.count()) * kMixRate / 1000;
  // Capped at the length because mix() subtracts the position from the size, which would wrap
  // around if the position were larger. At 44,100 samples a second, 500 ms is sample 22,050.
  voice.position = std::min(static_cast<size_t>(frame), length);
}

bool AudioMixer::resume(int id) {
  std::lock_guard lock(_mutex);
  auto found = _voices.find(id);
  if (found == _voices.end() || !found->second.sound) return false;
  Voice& voice = found->second;
  // A sound resumed at its very end starts over, as a finished one would.
  if (voice.position >= voice.sound->size()) voice.position = 0;
  voice.playing = true;
  return true;
}

void AudioMixer::stop(int id) {
  std::lock_guard lock(_mutex);
  auto found = _voices.find(id);
  if (found == _voices.end()) return;
  found->second.playing = false;
  found->second.position = 0;
}

void AudioMixer::remove(int id) {
  std::lock_guard lock(_mutex);
  _voices.erase(id);
}

void AudioMixer::mix(int16_t* out, size_t frames) {
  // Summed in 32 bits and clamped at the end: two voices at 30,000 make 60,000, which is written
  // as 32,767 instead of wrapping to a negative value.
  std::vector<int32_t> sum(frames, 0);
  {
    std::lock_guard lock(_mutex);
    for (auto& [id, voice] : _voices) {
      if (!voice.playing || !voice.sound) continue;
      const std::vector<int16_t>& samples = *voice.sound;
      // Near its end a voice adds only what is left. An empty sound adds nothing and is stopped
      // below.
      const size_t count = std::min(frames, samples.size() - voice.position);
      for (size_t i = 0; i < count; ++i) {
        sum[i] += static_cast<int32_t>(samples[voice.position + i] * voice.volume);
      }
      voice.position += count;
      if (voice.position >= samples.size()) {
        voice.playing = false;
        voice.position = 0;
      }
    }
  }
  for (size_t i = 0; i < frames; ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
  }
}

bool AudioMixer::anyPlaying() const {
  std::lock_guard lock(_mutex);
  return std::any_of(_voices.begin(), _voices.end(),
                     [](const auto& entry) { return entry.second.playing; });
}

}  // namespace ludo::plugins

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ludo::plugins {

// The one format every sound is mixed in: mono, 16-bit, at this rate.
inline constexpr int kMixRate = 44100;

// A decoded sound, ready for the mixer; `error` says why decoding failed (samples then empty).
struct WavSound {
  std::vector<int16_t> samples;
  std::string error;
};

// Decodes a RIFF WAVE file of 8- or 16-bit PCM with any channel count and rate: channels are
// averaged to mono and the rate is brought to kMixRate.
WavSound decodeWav(std::string_view bytes);

}  // namespace ludo::plugins

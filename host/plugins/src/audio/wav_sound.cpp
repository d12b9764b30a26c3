/*
 * Decodes a WAV file held in memory into mono 16-bit samples at the mixer's rate. It walks the
 * chunks up to the sample data, checks the format, averages the channels of each frame and then
 * resamples if the rates differ. Failures come back as a text in the result, with no samples.
 */
#include "wav_sound.h"

#include <algorithm>
#include <cmath>

namespace ludo::plugins {

namespace {

// Starts at the highest byte and shifts down to the lowest, so the bytes 44 AC 00 00 give 0xAC44,
// or 44100. The caller makes sure that all the bytes are there.
uint32_t readLe(std::string_view bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

WavSound failure(std::string why) {
  return WavSound{{}, std::move(why)};
}

}  // namespace

WavSound decodeWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return failure("not a RIFF WAVE file");
  }
  uint32_t format = 0, channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  std::string_view data;
  bool haveData = false;
  size_t at = 12;
  // Goes on while a whole 8-byte chunk header is left and stops at the first data chunk, so the
  // format chunk has to come before it.
  while (at + 8 <= bytes.size() && !haveData) {
    const std::string_view id = bytes.substr(at, 4);
    const size_t size = readLe(bytes, at + 4, 4);
    const size_t body = at + 8;
    // A truncated last chunk keeps what is there: writers that stop early leave it so.
    const size_t available = std::min(size, bytes.size() - body);
    if (id == "fmt ") {
      // The fields read below reach up to byte 15 of the chunk.
      if (available < 16) return failure("format chunk too short");
      format = readLe(bytes, body, 2);
      channels = readLe(bytes, body + 2, 2);
      rate = readLe(bytes, body + 4, 4);
      bits = readLe(bytes, body + 14, 2);
      // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format's first two bytes.
      if (format == 0xFFFE && available >= 26) format = readLe(bytes, body + 24, 2);
      haveFormat = true;
    } else if (id == "data") {
      data = bytes.substr(body, available);
      haveData = true;
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 6 = 14.
    at = body + size + (size & 1);
  }
  if (!haveFormat) return failure("no format chunk");
  if (!haveData) return failure("no data chunk");
  if (format != 1) return failure("not PCM");
  if (channels == 0 || rate == 0) return failure("no channels or no rate");
  if (bits != 8 && bits != 16) return failure("only 8- and 16-bit samples are supported");

  const size_t width = bits / 8;
  const size_t frameBytes = width * channels;
  // The division drops an incomplete frame at the end, so the loops below stay within the data.
  const size_t frames = data.size() / frameBytes;
  std::vector<int16_t> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    // 32 bits are enough: the channel count comes from two bytes, and 65,535 samples of -32,768
    // still fit.
    int32_t sum = 0;
    for (size_t c = 0; c < channels; ++c) {
      const size_t p = f * frameBytes + c * width;
      // 8-bit WAV samples are unsigned around 128, 16-bit ones signed.
      sum += bits == 8 ? (static_cast<int32_t>(static_cast<uint8_t>(data[p])) - 128) * 256
                       : static_cast<int16_t>(readLe(data, p, 2));
    }
    mono[f] = static_cast<int16_t>(sum / static_cast<int32_t>(channels));
  }
  // A sound of fewer than two frames has nothing to interpolate, and with none at all "frames - 1"
  // below would wrap around.
  if (rate == static_cast<uint32_t>(kMixRate) || frames < 2) return WavSound{std::move(mono), {}};

  // Linear interpolation is plenty for short effects.
  const double step = static_cast<double>(rate) / kMixRate;
  const auto outFrames =
      static_cast<size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
  std::vector<int16_t> resampled(outFrames);
  for (size_t i = 0; i < outFrames; ++i) {
    const double source = static_cast<double>(i) * step;
    const auto left = static_cast<size_t>(source);
    // On the final source frame there is no right neighbour, so it stands in for its own.
    const size_t right = std::min(left + 1, frames - 1);
    const double t = source - static_cast<double>(left);
    resampled[i] = static_cast<int16_t>(std::lround(mono[left] + (mono[right] - mono[left]) * t));
  }
  return WavSound{std::move(resampled), {}};
}

}  // namespace ludo::plugins

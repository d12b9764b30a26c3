/*
 * Builds WAV files in memory and checks what decodeWav makes of them: 16-bit mono samples at the
 * mix rate, or an error text with no samples. The helpers write the headers, so each test varies
 * just the property it is about.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/wav_sound.h"

namespace ludo::plugins {
namespace {

// Writes the low bytes first: 44100 is AC44 in hex, so width 4 gives 44 AC 00 00.
void putLe(std::string& out, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A WAV file with the given format and raw sample bytes; extra chunks go before the data.
std::string wav(int channels, int rate, int bits, const std::string& data,
                const std::string& extraChunks = {}, int format = 1) {
  std::string fmt;
  putLe(fmt, static_cast<uint32_t>(format), 2);
  putLe(fmt, static_cast<uint32_t>(channels), 2);
  putLe(fmt, static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
  putLe(fmt, static_cast<uint32_t>(rate * channels * bits / 8), 4);
  putLe(fmt, static_cast<uint32_t>(channels * bits / 8), 2);
  putLe(fmt, static_cast<uint32_t>(bits), 2);
  std::string body = "WAVEfmt ";
  putLe(body, static_cast<uint32_t>(fmt.size()), 4);
  body += fmt + extraChunks + "data";
  putLe(body, static_cast<uint32_t>(data.size()), 4);
  body += data;
  std::string file = "RIFF";
  putLe(file, static_cast<uint32_t>(body.size()), 4);
  return file + body;
}

std::string samples16(const std::vector<int16_t>& values) {
  std::string out;
  for (int16_t v : values) putLe(out, static_cast<uint16_t>(v), 2);
  return out;
}

// Includes both ends of the 16-bit range, which must pass unchanged.
TEST(WavSoundTest, DecodesMonoSixteenBitAsIs) {
  const WavSound sound = decodeWav(wav(1, 44100, 16, samples16({0, 1000, -32768, 32767})));
  EXPECT_EQ(sound.error, "");
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, 1000, -32768, 32767}));
}

TEST(WavSoundTest, AveragesChannelsAndSkipsUnknownChunksWithTheirPadding) {
  // An odd-sized "LIST" chunk is followed by a pad byte that must be skipped.
  std::string list = "LIST";
  // The stored length is 3 and leaves out the pad byte; a reader that trusted it alone would look
  // for the next chunk one byte early.
  putLe(list, 3, 4);
  list += std::string("abc") + '\0';
  const WavSound sound = decodeWav(wav(2, 44100, 16, samples16({100, 300, -50, 50}), list));
  EXPECT_EQ(sound.error, "");
  // (100 + 300) / 2 = 200 and (-50 + 50) / 2 = 0: one sample per stereo frame.
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{200, 0}));
}

// Eight-bit samples have their silence at 128, so each becomes (byte - 128) × 256: 80 hex gives 0,
// FF gives 32512 and 00 gives -32768.
TEST(WavSoundTest, WidensUnsignedEightBitSamples) {
  const WavSound sound = decodeWav(wav(1, 44100, 8, std::string{'\x80', '\xFF', '\x00'}));
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(WavSoundTest, ResamplesOtherRatesToTheMixRate) {
  // 22050 Hz doubles the samples, the new ones halfway between their neighbours.
  const WavSound sound = decodeWav(wav(1, 22050, 16, samples16({0, 1000, 2000})));
  // Three samples become five, not six, because nothing follows the last one to interpolate
  // towards.
  EXPECT_EQ(sound.samples, (std::vector<int16_t>{0, 500, 1000, 1500, 2000}));
}

TEST(WavSoundTest, RefusesWhatItCannotPlay) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // The handmade headers pass their length of 12, as a plain literal would end at the first zero
  // byte of the size field.
  const std::vector<Case> cases = {
      {"empty", "", "not a RIFF WAVE file"},
      {"not wave", std::string("RIFF\x04\0\0\0AVI ", 12), "not a RIFF WAVE file"},
      {"compressed", wav(1, 44100, 16, samples16({1}), {}, 3), "not PCM"},
      {"24-bit", wav(1, 44100, 24, "abc"), "only 8- and 16-bit samples are supported"},
      {"no chunks", std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
  };
  for (const Case& c : cases) {
    const WavSound sound = decodeWav(c.bytes);
    EXPECT_EQ(sound.error, c.error) << c.name;
    // A refused file must leave no partly decoded samples behind.
    EXPECT_TRUE(sound.samples.empty()) << c.name;
  }
}

}  // namespace
}  // namespace ludo::plugins

/*
 * Drives the player channel with text commands and checks both its replies and the samples that
 * come out of the mixer. The fixture replaces the file system with a map and the audio device with
 * a counter, so a test pulls sound itself by calling mix(), and each call moves the playing sounds
 * onward. Sounds have constant sample values, which lets the expected output be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "audio/audio_player_channel.h"
#include "audio/wav_sound.h"

namespace ludo::plugins {
namespace {

// A WAV file of 16-bit mono samples at the mix rate.
std::string wavFile(const std::vector<int16_t>& samples) {
  // Appends the lowest width bytes of v, least significant first, as WAV files store numbers: 16
  // with width 4 becomes 10 00 00 00 in hex.
  auto le = [](std::string& out, uint32_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  std::string data;
  for (int16_t s : samples) le(data, static_cast<uint16_t>(s), 2);
  std::string body = "WAVEfmt ";
  // The format chunk: 16 bytes long, PCM (1), one channel, the rate, bytes per second, 2 bytes per
  // frame and 16 bits per sample.
  le(body, 16, 4);
  le(body, 1, 2);
  le(body, 1, 2);
  le(body, kMixRate, 4);
  le(body, kMixRate * 2, 4);
  le(body, 2, 2);
  le(body, 16, 2);
  body += "data";
  le(body, static_cast<uint32_t>(data.size()), 4);
  body += data;
  std::string file = "RIFF";
  // The RIFF size counts what follows it. Ten samples give 8 + 4 + 16 + 4 + 4 + 20 = 56 bytes.
  le(file, static_cast<uint32_t>(body.size()), 4);
  return file + body;
}

// Plays nothing; the count shows which commands ask for the device.
struct CountingOutput : AudioOutput {
  int wakes = 0;
  void wake() override { ++wakes; }
};

class AudioPlayerChannelTest : public ::testing::Test {
 protected:
  // The reader looks in the map at the time of each call, so a test can still add files after the
  // channel is built.
  AudioPlayerChannelTest()
      : channel(mixer, output, [this](const std::string& path) -> std::optional<std::string> {
          auto found = files.find(path);
          if (found == files.end()) return std::nullopt;
          return found->second;
        }) {
    files["C:\\data\\assets\\audio\\roll.wav"] = wavFile(std::vector<int16_t>(10, 1000));
    files["C:\\data\\assets\\audio\\step.wav"] = wavFile(std::vector<int16_t>(4, 200));
    // Readable but only four bytes long, so it fails in decoding rather than in reading.
    files["bad.wav"] = "RIFF";
  }

  std::vector<int16_t> mix(size_t frames) {
    std::vector<int16_t> out(frames);
    mixer.mix(out.data(), frames);
    return out;
  }

  // Creates a player with the given sound and returns its id as text.
  std::string player(const std::string& path) {
    // The reply is "ok:" and the id, so the id begins at character 3.
    const std::string created = channel.handle("create");
    EXPECT_EQ(created.rfind("ok:", 0), 0u) << created;
    const std::string id = created.substr(3);
    EXPECT_EQ(channel.handle("setSource " + id + " " + path), "ok");
    return id;
  }

  std::map<std::string, std::string> files;
  // The mixer and output come before the channel, so they exist when its constructor receives them
  // and outlive it.
  AudioMixer mixer;
  CountingOutput output;
  AudioPlayerChannel channel;
};

TEST_F(AudioPlayerChannelTest, SeveralPlayersSoundTogetherEachAtItsOwnVolume) {
  const std::string roll = player("C:\\data\\assets\\audio\\roll.wav");
  const std::string step = player("C:\\data\\assets\\audio\\step.wav");
  EXPECT_NE(roll, step);
  EXPECT_EQ(channel.handle("setVolume " + step + " 0.5"), "ok");
  EXPECT_EQ(channel.handle("resume " + roll), "ok");
  EXPECT_EQ(channel.handle("resume " + step), "ok");
  // One wake for each resume; creating, loading and setting a volume added none.
  EXPECT_EQ(output.wakes, 2);
  // 1000 + 200 × 0.5 while both play, then the longer sound alone, then silence.
  const auto out = mix(12);
  EXPECT_EQ(out, (std::vector<int16_t>{1100, 1100, 1100, 1100, 1000, 1000, 1000, 1000, 1000, 1000,
                                       0, 0}));
  EXPECT_FALSE(mixer.anyPlaying());
}

TEST_F(AudioPlayerChannelTest, AFinishedSoundRewindsAndASeekToZeroPlaysItAgain) {
  const std::string step = player("C:\\data\\assets\\audio\\step.wav");
  channel.handle("resume " + step);
  // Three of the four samples are used up, so without the rewind just one would be left.
  mix(3);
  // Rewind mid-sound: the full four samples play again.
  EXPECT_EQ(channel.handle("seek " + step + " 0"), "ok");
  // No new resume is needed: a seek leaves a playing sound playing.
  EXPECT_EQ(mix(5), (std::vector<int16_t>{200, 200, 200, 200, 0}));
  // The sound has now run out by itself, and a resume alone starts it from its first sample.
  EXPECT_EQ(channel.handle("resume " + step), "ok");
  EXPECT_EQ(mix(5), (std::vector<int16_t>{200, 200, 200, 200, 0}));
}

TEST_F(AudioPlayerChannelTest, StopSilencesAndRewinds) {
  const std::string roll = player("C:\\data\\assets\\audio\\roll.wav");
  channel.handle("resume " + roll);
  // Six of the ten samples are played, so the silence after the stop is not merely the sound's
  // end.
  mix(6);
  EXPECT_EQ(channel.handle("stop " + roll), "ok");
  EXPECT_EQ(mix(2), (std::vector<int16_t>{0, 0}));
  channel.handle("resume " + roll);
  EXPECT_EQ(mix(11).back(), 0);
  EXPECT_EQ(mix(1), (std::vector<int16_t>{0}));
}

// 30000 + 30000 = 60000 is held at 32767; wrapped to 16 bits it would become -5536. The negative
// pair is held at -32768 in the same way.
TEST_F(AudioPlayerChannelTest, LoudSoundsTogetherClipInsteadOfWrappingAround) {
  files["loud.wav"] = wavFile({30000, -30000});
  const std::string a = player("loud.wav");
  const std::string b = player("loud.wav");
  channel.handle("resume " + a);
  channel.handle("resume " + b);
  EXPECT_EQ(mix(2), (std::vector<int16_t>{32767, -32768}));
}

TEST_F(AudioPlayerChannelTest, DisposedPlayersAreGoneAndFallSilent) {
  const std::string roll = player("C:\\data\\assets\\audio\\roll.wav");
  channel.handle("resume " + roll);
  EXPECT_EQ(channel.handle("dispose " + roll), "ok");
  // The sound was playing when its player was disposed, and it had all ten samples left.
  EXPECT_EQ(mix(2), (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(channel.handle("resume " + roll), "error:no-player:no player " + roll);
}

TEST_F(AudioPlayerChannelTest, BadRequestsAnswerWithAnError) {
  // This player never gets a sound, since both setSource cases fail; that is why resuming it must
  // answer no-source.
  const std::string id = channel.handle("create").substr(3);
  struct Case {
    std::string message;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"", "error:bad-request:a player id is missing"},
      {"resume", "error:bad-request:a player id is missing"},
      {"resume x1", "error:bad-request:a player id is missing"},
      {"resume 999", "error:no-player:no player 999"},
      {"resume " + id, "error:no-source:player " + id + " has no sound"},
      {"setSource " + id + " missing.wav", "error:load:cannot read missing.wav"},
      {"setSource " + id + " bad.wav", "error:load:bad.wav: not a RIFF WAVE file"},
      {"setVolume " + id + " loud", "error:bad-request:volume is not a number"},
      {"seek " + id + " 1.5", "error:bad-request:position is not a whole number of milliseconds"},
      {"play " + id, "error:bad-request:unknown method play"},
  };
  for (const Case& c : cases) EXPECT_EQ(channel.handle(c.message), c.reply) << c.message;
  // No refused request, a resume without a sound included, may wake the device.
  EXPECT_EQ(output.wakes, 0);
}

TEST_F(AudioPlayerChannelTest, VolumesReadTheSameInADecimalCommaLocale) {
  const std::string roll = player("C:\\data\\assets\\audio\\roll.wav");
  // Copied into a string because the next setlocale call may overwrite the text the pointer refers
  // to.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  // German Windows writes 0,5; the app still sends 0.5.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "German"), nullptr);
  const std::string reply = channel.handle("setVolume " + roll + " 0.5");
  // The locale belongs to the whole process, so it is put back before the checks and cannot affect
  // other tests.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(reply, "ok");
  channel.handle("resume " + roll);
  // 1000 × 0.5 = 500. A parser that follows the locale would stop at the point and read 0.
  EXPECT_EQ(mix(1), (std::vector<int16_t>{500}));
}

TEST_F(AudioPlayerChannelTest, VolumeIsClampedAndSeekStaysInsideTheSound) {
  const std::string roll = player("C:\\data\\assets\\audio\\roll.wav");
  // Limited to 1, so the sample below comes out as 1000 and not 7000.
  channel.handle("setVolume " + roll + " 7");
  // 10 samples at 44.1 per millisecond: a seek past the end rests at the end, and a
  // resume there starts over.
  channel.handle("seek " + roll + " 5000");
  channel.handle("resume " + roll);
  EXPECT_EQ(mix(1), (std::vector<int16_t>{1000}));
  // A volume change reaches a sound that is already playing; -1 is limited to 0, which silences
  // it.
  channel.handle("setVolume " + roll + " -1");
  EXPECT_EQ(mix(1), (std::vector<int16_t>{0}));
}

}  // namespace
}  // namespace ludo::plugins

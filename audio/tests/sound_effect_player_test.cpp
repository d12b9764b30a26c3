/*
 * Runs the sound effect plug-in on real files, first as a single player and then underneath the
 * game's audio object. The game tests wrap each real player in one that counts starts and keep a
 * second reference to it, so its effect can be examined after the game has taken the wrapper. The
 * checks rest on load status, source, start counts and errors, because whether anything is heard
 * depends on the machine. Players are matched to sounds by position, which holds because prepare
 * creates them in the order of the sound list.
 */
#include "platform/sound_effect_player.h"

#include "audio/game_audio.h"
#include "platform/plugin_registry.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The real plug-in over QSoundEffect, with whatever sound output the machine has: none in CI,
// where every call must still complete and nothing may hang.
namespace ludo {
namespace {

using namespace std::chrono_literals;

// The macro must expand to a string literal, since QStringLiteral builds the string at compile
// time.
const QString kAssets = QStringLiteral(LUDO_ASSETS_DIR);

TEST(SoundEffectPlayerTest, RegisteredPluginLoadsAndPlaysAPackagedSound) {
  PluginRegistry registry;
  registerAudioPlayerPlugin(registry);
  ASSERT_NE(registry.find<AudioPlayerFactory>(kAudioPlayerPluginName), nullptr);

  auto player = waitForTask(audioPlayerFactory(registry)());
  // Besides checking the type, this makes the static_cast below valid.
  ASSERT_NE(dynamic_cast<SoundEffectPlayer*>(player.get()), nullptr);
  waitForTask(player->setAudioContext({}));
  waitForTask(player->setReleaseMode(ReleaseMode::stop));
  waitForTask(player->setVolume(0.5));
  waitForTask(player->setSourceAsset(QDir(kAssets).filePath("audio/roll.wav")));
  auto* effect = static_cast<SoundEffectPlayer*>(player.get())->effect();
  // The load task ends only when the effect has settled, so the status can be read without a
  // further wait.
  EXPECT_EQ(effect->status(), QSoundEffect::Ready);
  waitForTask(player->seek(0ms));
  waitForTask(player->resume());
  // Rewinding and starting again, possibly while the first start still sounds, is what the game
  // does when a sound repeats.
  waitForTask(player->seek(0ms));
  waitForTask(player->resume());
  waitForTask(player->stop());
  waitForTask(player->dispose());
  EXPECT_THROW(waitForTask(player->resume()), std::logic_error);
}

TEST(SoundEffectPlayerTest, MissingOrBrokenFileFailsTheLoad) {
  QTemporaryDir dir;
  QFile broken(dir.filePath("broken.wav"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF but not really a wave file");
  // Closing flushes the buffered bytes, so the player finds them on disk.
  broken.close();
  // A WAVE header whose format chunk claims more than the file holds, and no data chunk.
  QFile truncated(dir.filePath("truncated.wav"));
  ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
  // The length is given because the text holds zero bytes and would otherwise end after five. The
  // 22 bytes are 12 of file header, 8 of chunk header and 2 of the 16 the chunk claims.
  truncated.write(QByteArray("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00", 22));
  truncated.close();
  for (const QString& path :
       {dir.filePath("missing.wav"), dir.filePath("broken.wav"), dir.filePath("truncated.wav")}) {
    SCOPED_TRACE(path.toStdString());
    // A new player for each path keeps one failed load from affecting the next.
    SoundEffectPlayer player;
    EXPECT_ANY_THROW(waitForTask(player.setSourceAsset(path)));
  }
}

TEST(SoundEffectPlayerTest, RegistryHandsOutASubstitutedFactory) {
  PluginRegistry registry;
  int made = 0;
  // Only the substitute is registered here, so the lookup has no other factory to return.
  registry.add<AudioPlayerFactory>(kAudioPlayerPluginName,
                                   [&made]() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
                                     ++made;
                                     co_return std::make_shared<SoundEffectPlayer>();
                                   });
  // Fetching the factory creates nothing; the call that follows it runs the lambda and raises the
  // count to 1.
  waitForTask(audioPlayerFactory(registry)());
  EXPECT_EQ(made, 1);
}

// The registered plug-in's players, kept so the test can look at them, with the number of
// times each was asked to start its sound.
struct PluginPlayers {
  // Shared by the list and the wrapper, so the player and its count remain after the game lets go
  // of the wrapper.
  struct Entry {
    std::shared_ptr<SoundEffectPlayer> player;
    int resumes = 0;
  };
  std::vector<std::shared_ptr<Entry>> entries;

  AudioPlayerFactory factory() {
    // The factory points back to this object, which must therefore outlive it; the tests declare
    // it before the audio object.
    return [this]() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
      auto entry = std::make_shared<Entry>();
      entry->player = std::make_shared<SoundEffectPlayer>();
      // Entries are added in order of creation, so after prepare entry i belongs to sound i.
      entries.push_back(entry);
      co_return std::make_shared<Counting>(entry);
    };
  }

  // Passes every call on to the real player and counts the starts.
  class Counting : public AudioPlayer {
   public:
    explicit Counting(std::shared_ptr<Entry> entry) : _entry(std::move(entry)) {}
    // The forwarding calls return the real player's task itself, so its completion and errors
    // reach the caller unchanged.
    QCoro::Task<> setAudioContext(AudioContext c) override { return real().setAudioContext(c); }
    QCoro::Task<> setReleaseMode(ReleaseMode m) override { return real().setReleaseMode(m); }
    QCoro::Task<> setVolume(double v) override { return real().setVolume(v); }
    QCoro::Task<> setSourceAsset(const QString& p) override { return real().setSourceAsset(p); }
    QCoro::Task<> seek(std::chrono::milliseconds p) override { return real().seek(p); }
    QCoro::Task<> resume() override {
      // Counted before the call is passed on, so a start that fails is counted too.
      ++_entry->resumes;
      return real().resume();
    }
    QCoro::Task<> stop() override { return real().stop(); }
    QCoro::Task<> dispose() override { return real().dispose(); }

   private:
    // The factory fills in the player before it builds the wrapper, so there is one to
    // dereference.
    SoundEffectPlayer& real() { return *_entry->player; }
    std::shared_ptr<Entry> _entry;
  };
};

TEST(SoundEffectPlayerTest, GameSoundsPlayThroughThePlugin) {
  PluginPlayers players;
  GameAudio audio(kAssets, players.factory());
  // Without this, players would be created in the order the sounds were first played.
  waitForTask(audio.prepare());
  ASSERT_EQ(players.entries.size(), kGameSounds.size());
  for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
    const QSoundEffect* effect = players.entries[i]->player->effect();
    SCOPED_TRACE(name(kGameSounds[i]).data());
    EXPECT_EQ(effect->status(), QSoundEffect::Ready);
    EXPECT_EQ(effect->source(), QUrl::fromLocalFile(audio.assetPath(kGameSounds[i])));
  }

  for (GameSound sound : kGameSounds) waitForTask(audio.play(sound));
  waitForTask(audio.play(GameSound::step));
  for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
    // Step was played once in the loop and once after it, so it counts 2 and the others 1.
    EXPECT_EQ(players.entries[i]->resumes, kGameSounds[i] == GameSound::step ? 2 : 1)
        << name(kGameSounds[i]);
  }

  waitForTask(audio.stop());
  for (const auto& entry : players.entries) EXPECT_FALSE(entry->player->effect()->isPlaying());
  waitForTask(audio.dispose());
  // Disposal drops the effect while the entry still holds the player, so the pointer can be
  // checked for null.
  for (const auto& entry : players.entries) EXPECT_FALSE(entry->player->effect());
}

// A sound whose file is missing or broken fails its load and is never started, while the
// other sounds still play.
TEST(SoundEffectPlayerTest, GameSoundsWithoutTheirFilesStaySilent) {
  QTemporaryDir assets;
  ASSERT_TRUE(QDir(assets.path()).mkpath("audio"));
  // Roll gets its real file and capture a broken one below; the remaining sounds have no file.
  ASSERT_TRUE(QFile::copy(QDir(kAssets).filePath("audio/roll.wav"),
                          QDir(assets.path()).filePath("audio/roll.wav")));
  QFile broken(QDir(assets.path()).filePath("audio/capture.wav"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("RIFF but not really a wave file");
  broken.close();

  PluginPlayers players;
  GameAudio audio(assets.path(), players.factory());
  waitForTask(audio.prepare());
  // The two sounds that cannot load come first, so roll also shows that their failures do not
  // block later plays.
  for (GameSound sound : {GameSound::win, GameSound::capture, GameSound::roll}) {
    waitForTask(audio.play(sound));
  }
  // Prepare completes despite the failed loads and still creates one player for each sound.
  ASSERT_EQ(players.entries.size(), kGameSounds.size());
  for (std::size_t i = 0; i < kGameSounds.size(); ++i) {
    const bool present = kGameSounds[i] == GameSound::roll;
    // Win and capture were asked for but never started, so they count 0 like the sounds nobody
    // played.
    EXPECT_EQ(players.entries[i]->resumes, present ? 1 : 0) << name(kGameSounds[i]);
    // A failed load leaves the effect in place. This has to be read before dispose, which would
    // leave a null pointer.
    EXPECT_EQ(players.entries[i]->player->effect()->status() == QSoundEffect::Ready, present)
        << name(kGameSounds[i]);
  }
  waitForTask(audio.dispose());
}

}  // namespace
}  // namespace ludo

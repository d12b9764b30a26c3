#include "platform/sound_effect_player.h"

#include "audio/game_audio.h"
#include "platform/plugin_registry.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

// The real plug-in over QSoundEffect, with whatever sound output the machine has: none in CI,
// where every call must still complete and nothing may hang.
namespace ludo {
namespace {

using namespace std::chrono_literals;

const QString kAssets = QStringLiteral(LUDO_ASSETS_DIR);

TEST(SoundEffectPlayerTest, RegisteredPluginLoadsAndPlaysAPackagedSound) {
  PluginRegistry registry;
  registerAudioPlayerPlugin(registry);
  ASSERT_NE(registry.find<AudioPlayerFactory>(kAudioPlayerPluginName), nullptr);

  auto player = waitForTask(audioPlayerFactory(registry)());
  ASSERT_NE(dynamic_cast<SoundEffectPlayer*>(player.get()), nullptr);
  waitForTask(player->setAudioContext({}));
  waitForTask(player->setReleaseMode(ReleaseMode::stop));
  waitForTask(player->setVolume(0.5));
  waitForTask(player->setSourceAsset(QDir(kAssets).filePath("audio/roll.wav")));
  auto* effect = static_cast<SoundEffectPlayer*>(player.get())->effect();
  EXPECT_EQ(effect->status(), QSoundEffect::Ready);
  waitForTask(player->seek(0ms));
  waitForTask(player->resume());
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
  broken.close();
  for (const QString& path : {dir.filePath("missing.wav"), dir.filePath("broken.wav")}) {
    SCOPED_TRACE(path.toStdString());
    SoundEffectPlayer player;
    EXPECT_ANY_THROW(waitForTask(player.setSourceAsset(path)));
  }
}

TEST(SoundEffectPlayerTest, RegistryHandsOutASubstitutedFactory) {
  PluginRegistry registry;
  int made = 0;
  registry.add<AudioPlayerFactory>(kAudioPlayerPluginName,
                                   [&made]() -> QCoro::Task<std::shared_ptr<AudioPlayer>> {
                                     ++made;
                                     co_return std::make_shared<SoundEffectPlayer>();
                                   });
  waitForTask(audioPlayerFactory(registry)());
  EXPECT_EQ(made, 1);
}

TEST(SoundEffectPlayerTest, GameSoundsPlayThroughThePlugin) {
  GameAudio audio(kAssets);
  QElapsedTimer timer;
  timer.start();
  waitForTask(audio.prepare());
  for (GameSound sound : kGameSounds) waitForTask(audio.play(sound));
  waitForTask(audio.play(GameSound::step));
  waitForTask(audio.stop());
  waitForTask(audio.dispose());
  EXPECT_LT(timer.elapsed(), 5000);
}

TEST(SoundEffectPlayerTest, GameSoundsWithoutTheirFilesStaySilent) {
  QTemporaryDir empty;
  GameAudio audio(empty.path());
  waitForTask(audio.prepare());
  waitForTask(audio.play(GameSound::win));
  waitForTask(audio.dispose());
}

}  // namespace
}  // namespace ludo

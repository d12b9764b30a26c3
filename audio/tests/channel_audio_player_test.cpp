/*
 * Checks the audio player that turns calls into text commands for a host and reads the text
 * replies. Two tests give the player a scripted call function and inspect the recorded commands;
 * the last one goes through the registered factory and the static channel sender. The reply to
 * create supplies the id that later commands carry, so creation has to succeed before anything
 * else can be sent.
 */
#include "platform/channel_audio_player.h"

#include "platform/plugin_channel.h"
#include "platform/plugin_registry.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ludo {
namespace {

using namespace std::chrono_literals;

// Plays the host's part: records each command and answers from a table ("ok" otherwise).
struct FakePlugin {
  std::vector<QByteArray> commands;
  // The 7 in this reply becomes the player's id, so resuming is later sent as "resume 7".
  std::map<QByteArray, QByteArray> answers{{"create", "ok:7"}};

  ChannelAudioPlayer::Call call() {
    // The lambda holds a pointer to this object, so the plugin must outlive the players made from
    // it.
    return [this](QByteArray command) -> QCoro::Task<QByteArray> {
      commands.push_back(command);
      auto found = answers.find(command);
      co_return found != answers.end() ? found->second : QByteArray("ok");
    };
  }
};

TEST(ChannelAudioPlayerTest, EachCallIsOneCommandForItsPlayer) {
  FakePlugin plugin;
  auto player = waitForTask(ChannelAudioPlayer::create(plugin.call()));
  // This call and the next complete without a command: the expected list goes straight from create
  // to setVolume.
  waitForTask(player->setAudioContext(AudioContext{}));
  waitForTask(player->setReleaseMode(ReleaseMode::stop));
  waitForTask(player->setVolume(0.45));
  // The path has a space in it and is sent unquoted, as the rest of the command after the id.
  waitForTask(player->setSourceAsset(QStringLiteral("C:/Ludo Quenzy/data/assets/audio/roll.wav")));
  waitForTask(player->seek(0ms));
  waitForTask(player->resume());
  waitForTask(player->seek(1500ms));
  waitForTask(player->stop());
  waitForTask(player->dispose());
  EXPECT_EQ(plugin.commands, (std::vector<QByteArray>{
                                 "create", "setVolume 7 0.45",
                                 "setSource 7 C:/Ludo Quenzy/data/assets/audio/roll.wav",
                                 "seek 7 0", "resume 7", "seek 7 1500", "stop 7", "dispose 7"}));
  // A disposed player sends nothing more.
  EXPECT_THROW(waitForTask(player->resume()), std::logic_error);
  // Still the eight commands from before, so the refused resume threw without reaching the plugin.
  EXPECT_EQ(plugin.commands.size(), 8u);
}

TEST(ChannelAudioPlayerTest, ThePluginsErrorsBecomeFailedCalls) {
  FakePlugin plugin;
  // Answers are looked up by the whole command, id included, so create still succeeds and only
  // this load fails.
  plugin.answers["setSource 7 missing.wav"] = "error:load:cannot read missing.wav";
  auto player = waitForTask(ChannelAudioPlayer::create(plugin.call()));
  EXPECT_THROW(waitForTask(player->setSourceAsset(QStringLiteral("missing.wav"))),
               std::runtime_error);

  // An error, a success without an id and a success with an empty id must each fail the creation.
  for (const QByteArray& badCreate :
       {QByteArray("error:x:y"), QByteArray("ok"), QByteArray("ok:")}) {
    FakePlugin refusing;
    refusing.answers["create"] = badCreate;
    EXPECT_THROW(waitForTask(ChannelAudioPlayer::create(refusing.call())), std::runtime_error)
        << badCreate.toStdString();
  }
}

TEST(ChannelAudioPlayerTest, TheRegisteredPlayersTalkOnTheHostsChannel) {
  std::vector<std::pair<std::string, QByteArray>> sent;
  PluginChannel::setSender([&](const std::string& channel, const QByteArray& message,
                               std::function<void(QByteArray)> reply) {
    // The reply is given before the sender returns, and true tells the channel that the message
    // was taken.
    sent.emplace_back(channel, message);
    reply(message == "create" ? QByteArray("ok:1") : QByteArray("ok"));
    return true;
  });
  PluginRegistry registry;
  registerNativeAudioPlayerPlugin(registry);
  const AudioPlayerFactory* factory = registry.find<AudioPlayerFactory>(kAudioPlayerPluginName);
  ASSERT_NE(factory, nullptr);
  auto player = waitForTask((*factory)());
  waitForTask(player->resume());
  EXPECT_EQ(sent, (std::vector<std::pair<std::string, QByteArray>>{
                      {"ludo/audio_player", "create"}, {"ludo/audio_player", "resume 1"}}));

  // With no plug-in on the channel every call fails, and the game's sound stays silent.
  PluginChannel::setSender(
      [](const std::string&, const QByteArray&, std::function<void(QByteArray)>) { return false; });
  // This sender returns false and never replies, so create has to fail on the false instead of
  // waiting.
  EXPECT_THROW(waitForTask((*factory)()), std::runtime_error);
  // The sender is static and outlasts the test, so it is cleared for whatever runs next.
  PluginChannel::setSender({});
}

}  // namespace
}  // namespace ludo

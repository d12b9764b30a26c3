#pragma once

#include "platform/audio_player.h"

#include <QByteArray>

#include <functional>

namespace ludo {

// The audio player plug-in of the Windows host, reached through its channel: each call is one
// text command ("resume 3", "setVolume 3 0.6", ...) and fails when the plug-in answers with
// "error:...". Its players stop and rewind at the end of a sound, which is the only release
// mode the game uses, and the desktop has no audio context, so those two settings send nothing.
class ChannelAudioPlayer : public AudioPlayer {
 public:
  // Sends one command and gives the plug-in's answer.
  using Call = std::function<QCoro::Task<QByteArray>(QByteArray command)>;

  // Asks the plug-in for a new player.
  static QCoro::Task<std::shared_ptr<AudioPlayer>> create(Call call);

  ChannelAudioPlayer(Call call, QByteArray id);

  QCoro::Task<> setAudioContext(AudioContext context) override;
  QCoro::Task<> setReleaseMode(ReleaseMode mode) override;
  QCoro::Task<> setVolume(double volume) override;
  QCoro::Task<> setSourceAsset(const QString& filePath) override;
  QCoro::Task<> seek(std::chrono::milliseconds position) override;
  QCoro::Task<> resume() override;
  QCoro::Task<> stop() override;
  QCoro::Task<> dispose() override;

  const QByteArray& id() const { return _id; }

 private:
  QCoro::Task<> command(QByteArray method, QByteArray argument = {});

  Call _call;
  QByteArray _id;
  bool _disposed = false;
};

// The name the Windows host registers its audio player plug-in under, and its channel.
inline constexpr const char* kNativeAudioPlayerPluginName = "audio_player";
inline constexpr const char* kNativeAudioPlayerChannel = "ludo/audio_player";

// Registers players over the host's audio player channel under kAudioPlayerPluginName.
void registerNativeAudioPlayerPlugin(PluginRegistry& registry);

}  // namespace ludo

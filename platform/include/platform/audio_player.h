#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace ludo {

class PluginRegistry;

// How a player shares the audio output. The desktop carries no settings; mobile hosts would.
struct AudioContext {};

enum class ReleaseMode {
  stop,  // stop at the end of the sound and keep the source for the next play
};

// One player of the audio player plug-in. Every call is asynchronous and may fail by throwing.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  virtual QCoro::Task<> setAudioContext(AudioContext context) = 0;
  virtual QCoro::Task<> setReleaseMode(ReleaseMode mode) = 0;
  virtual QCoro::Task<> setVolume(double volume) = 0;
  // A packaged sound file, by its path on disk; completes once the sound is ready to play.
  virtual QCoro::Task<> setSourceAsset(const QString& filePath) = 0;
  virtual QCoro::Task<> seek(std::chrono::milliseconds position) = 0;
  // Starts the sound, or continues it when it was paused.
  virtual QCoro::Task<> resume() = 0;
  virtual QCoro::Task<> stop() = 0;
  // Releases the player; no other call may follow.
  virtual QCoro::Task<> dispose() = 0;
};

using AudioPlayerFactory = std::function<QCoro::Task<std::shared_ptr<AudioPlayer>>()>;

// The name the host registers the audio player plug-in under.
inline constexpr const char* kAudioPlayerPluginName = "AudioplayersPlugin";

// Registers the QSoundEffect-backed player under kAudioPlayerPluginName.
void registerAudioPlayerPlugin(PluginRegistry& registry);

// The registered factory; registers the default plug-in first when none is there.
AudioPlayerFactory audioPlayerFactory(PluginRegistry& registry);

}  // namespace ludo

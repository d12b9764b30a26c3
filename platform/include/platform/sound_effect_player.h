#pragma once

#include "platform/audio_player.h"

#include <QPointer>
#include <QSoundEffect>

namespace ludo {

// The audio player plug-in on the desktop, over QSoundEffect (uncompressed WAV, low latency).
// Without a sound device QSoundEffect still loads and "plays" silently, so nothing here waits
// for playback to end.
class SoundEffectPlayer : public AudioPlayer {
 public:
  // Longest wait for a source to load before it counts as failed.
  static constexpr std::chrono::milliseconds kLoadTimeout{5000};
  // A load that has not finished after this long is asked for again, then after twice as long,
  // and so on (see setSourceAsset).
  static constexpr std::chrono::milliseconds kLostLoadInterval{300};

  static QCoro::Task<std::shared_ptr<AudioPlayer>> create();

  SoundEffectPlayer();
  ~SoundEffectPlayer() override;

  QCoro::Task<> setAudioContext(AudioContext context) override;
  QCoro::Task<> setReleaseMode(ReleaseMode mode) override;
  QCoro::Task<> setVolume(double volume) override;
  QCoro::Task<> setSourceAsset(const QString& filePath) override;
  QCoro::Task<> seek(std::chrono::milliseconds position) override;
  QCoro::Task<> resume() override;
  QCoro::Task<> stop() override;
  QCoro::Task<> dispose() override;

  QSoundEffect* effect() const { return _effect; }

 private:
  QSoundEffect& live() const;

  QPointer<QSoundEffect> _effect;
};

}  // namespace ludo

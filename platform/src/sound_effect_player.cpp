#include "platform/sound_effect_player.h"

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace ludo {

namespace {

// How often a load's status is looked at while it runs.
constexpr std::chrono::milliseconds kStatusPoll{5};

// Whether the file is a RIFF WAVE with a format and a data chunk. A file QSoundEffect fails to
// decode makes Qt 6.4's sample cache stop its loading thread at once (the next load asked for
// may then be lost) and leaves that load's reader undeleted, so such files never reach it.
bool looksLikeWave(const QString& filePath) {
  QFile file(filePath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(12);
  if (header.size() < 12 || !(header.startsWith("RIFF") || header.startsWith("RIFX")) ||
      header.mid(8, 4) != "WAVE") {
    return false;
  }
  const bool bigEndian = header.startsWith("RIFX");
  bool format = false;
  while (!file.atEnd()) {
    const QByteArray chunk = file.read(8);
    if (chunk.size() < 8) return false;
    const auto byte = [&](int i) { return static_cast<quint32>(static_cast<quint8>(chunk[i])); };
    const quint32 size = bigEndian ? byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7)
                                   : byte(7) << 24 | byte(6) << 16 | byte(5) << 8 | byte(4);
    if (chunk.startsWith("fmt ")) format = true;
    if (chunk.startsWith("data")) return format;
    // Chunks are padded to an even size.
    if (!file.seek(file.pos() + size + (size & 1))) return false;
  }
  return false;
}

}  // namespace

QCoro::Task<std::shared_ptr<AudioPlayer>> SoundEffectPlayer::create() {
  co_return std::make_shared<SoundEffectPlayer>();
}

SoundEffectPlayer::SoundEffectPlayer() : _effect(new QSoundEffect) {}

SoundEffectPlayer::~SoundEffectPlayer() {
  delete _effect.data();
}

QSoundEffect& SoundEffectPlayer::live() const {
  if (!_effect) throw std::logic_error("The audio player has been disposed.");
  return *_effect;
}

QCoro::Task<> SoundEffectPlayer::setAudioContext(AudioContext) {
  live();
  co_return;
}

QCoro::Task<> SoundEffectPlayer::setReleaseMode(ReleaseMode) {
  // Playing once and keeping the source is QSoundEffect's own behaviour.
  live().setLoopCount(1);
  co_return;
}

QCoro::Task<> SoundEffectPlayer::setVolume(double volume) {
  live().setVolume(static_cast<float>(volume));
  co_return;
}

QCoro::Task<> SoundEffectPlayer::setSourceAsset(const QString& filePath) {
  QSoundEffect& effect = live();
  if (!QFileInfo(filePath).isFile()) {
    throw std::runtime_error("No sound file at " + filePath.toStdString() + ".");
  }
  if (!looksLikeWave(filePath)) {
    throw std::runtime_error("The sound " + filePath.toStdString() + " is not a WAVE file.");
  }
  QPointer<QSoundEffect> guard = &effect;
  const QUrl source = QUrl::fromLocalFile(filePath);
  const auto loading = [&] {
    return guard && guard->status() != QSoundEffect::Ready &&
           guard->status() != QSoundEffect::Error;
  };
  // Qt 6.4's sample cache stops its loading thread as soon as no load is in flight, and a load
  // asked for while that thread is still stopping is queued on a thread that then ends: it
  // never runs. Loads in quick succession (one ending, the next asked for right after) can hit
  // this. Such a lost load is dropped and asked for again: by then the thread has ended, so
  // the new request starts it. The patience doubles with each request, so a load that
  // is merely slow is not dropped over and over.
  QElapsedTimer waited;
  waited.start();
  std::chrono::milliseconds patience = kLostLoadInterval;
  while (loading() && waited.elapsed() < kLoadTimeout.count()) {
    guard->setSource(source);
    QElapsedTimer attempt;
    attempt.start();
    const std::int64_t limit = std::min<std::int64_t>(
        patience.count(), std::max<std::int64_t>(kLoadTimeout.count() - waited.elapsed(), 1));
    // Polled rather than awaited as a signal with a time limit: QCoro 0.8 delivers that signal
    // through a queued call that can still arrive after the limit has ended the wait and freed
    // the awaiter, a use after free the sanitizer build caught about once in a hundred loads.
    while (loading() && attempt.elapsed() < limit) {
      const auto step = std::chrono::milliseconds(
          std::clamp<std::int64_t>(limit - attempt.elapsed(), 1, kStatusPoll.count()));
      QCoro::Task<> pause = QCoro::sleepFor(step);
      co_await std::move(pause);
    }
    if (loading()) guard->setSource(QUrl());
    patience *= 2;
  }
  if (!guard) throw std::logic_error("The audio player was disposed while loading.");
  if (guard->status() != QSoundEffect::Ready) {
    throw std::runtime_error("Could not load the sound " + filePath.toStdString() + ".");
  }
}

QCoro::Task<> SoundEffectPlayer::seek(std::chrono::milliseconds position) {
  QSoundEffect& effect = live();
  // QSoundEffect always plays from the start, so the only position it can seek to is zero.
  if (position.count() != 0)
    throw std::invalid_argument("Only a rewind to the start is supported.");
  if (effect.isPlaying()) effect.stop();
  co_return;
}

QCoro::Task<> SoundEffectPlayer::resume() {
  live().play();
  co_return;
}

QCoro::Task<> SoundEffectPlayer::stop() {
  live().stop();
  co_return;
}

QCoro::Task<> SoundEffectPlayer::dispose() {
  if (_effect) {
    _effect->stop();
    delete _effect.data();
  }
  co_return;
}

}  // namespace ludo

/*
 * Plays sounds through coroutines that hand their results on as SharedResult handles, whose copies
 * share one outcome. A play joins the chain of its sound; _runPlay waits for the link before it,
 * gets the player from _load, and starts it only if the generation is still the one the play was
 * asked under. Both background coroutines complete their result even on failure, because other
 * coroutines wait on it.
 */
#include "audio/game_audio.h"

#include "platform/plugin_registry.h"

#include <QDir>
#include <QPointer>

namespace ludo {

using namespace std::chrono_literals;

GameAudio::GameAudio(QString assetFolder, AudioPlayerFactory createPlayer, QObject* parent)
    : QObject(parent),
      _assetFolder(std::move(assetFolder)),
      _createPlayer(createPlayer ? std::move(createPlayer)
                                 : audioPlayerFactory(PluginRegistry::global())) {}

QString GameAudio::assetPath(GameSound sound) const {
  // data() is read as a C string, which works because name() returns views of null-terminated
  // literals.
  return QDir(_assetFolder).filePath(QStringLiteral("audio/%1.wav").arg(name(sound).data()));
}

QCoro::Task<> GameAudio::play(GameSound sound) {
  if (_disposed) co_return;
  const int generation = _generation;
  auto last = _chains.find(sound);
  SharedResult<> previous = last != _chains.end() ? last->second : SharedResult<>::ready();
  SharedResult<> done;
  // Becomes the chain's tail before _runPlay starts, so the next play of this sound waits for this
  // one.
  _chains[sound] = done;
  // Runs on by itself once this task is dropped, so a play that nobody awaits still happens.
  _runPlay(sound, generation, previous, done);
  co_await done;
}

QCoro::Task<> GameAudio::prepare() {
  if (_disposed) co_return;
  std::vector<SharedResult<PlayerPtr>> loads;
  // Starts all loads before awaiting the first, so they can overlap.
  for (GameSound sound : kGameSounds) loads.push_back(_load(sound));
  for (auto& load : loads) co_await load;
}

QCoro::Task<> GameAudio::stop() {
  ++_generation;
  // A copy, since _players may change while a stop is awaited.
  const auto players = _players;
  for (const auto& entry : players) {
    try {
      co_await entry.second->stop();
    } catch (...) {
    }
  }
}

QCoro::Task<> GameAudio::dispose() {
  // Set before any waiting, so queued plays give up and new ones return at once. Chains and loads
  // are then awaited, so no player is released while still in use or added afterwards.
  _disposed = true;
  ++_generation;
  QPointer<GameAudio> self = this;
  std::vector<SharedResult<>> chains;
  for (const auto& entry : _chains) chains.push_back(entry.second);
  for (auto& chain : chains) co_await chain;
  if (!self) co_return;
  std::vector<SharedResult<PlayerPtr>> loads;
  for (const auto& entry : _loads) loads.push_back(entry.second);
  for (auto& load : loads) co_await load;
  if (!self) co_return;
  const auto players = std::exchange(_players, {});
  for (const auto& entry : players) {
    try {
      co_await entry.second->dispose();
    } catch (...) {
    }
  }
}

SharedResult<GameAudio::PlayerPtr> GameAudio::_load(GameSound sound) {
  auto found = _loads.find(sound);
  if (found != _loads.end()) return found->second;
  SharedResult<PlayerPtr> result;
  // Stored before loading starts, so requests made meanwhile share one load. A failed load stays
  // stored too and is not tried again.
  _loads.emplace(sound, result);
  _runLoad(sound, result);
  return result;
}

QCoro::Task<> GameAudio::_runLoad(GameSound sound, SharedResult<PlayerPtr> result) {
  QPointer<GameAudio> self = this;
  PlayerPtr ready;
  if (!_disposed) {
    const QString source = assetPath(sound);
    try {
      PlayerPtr player = co_await _createPlayer();
      if (self) {
        // Listed before it is set up, so dispose finds it even if a later step throws.
        _players.emplace_back(sound, player);
        co_await player->setAudioContext(AudioContext{});
        co_await player->setReleaseMode(ReleaseMode::stop);
        co_await player->setVolume(volume(sound));
        co_await player->setSourceAsset(source);
        // A player loaded after dispose stays in the list for dispose to release.
        if (self && !self->_disposed) ready = player;
      }
    } catch (...) {
    }
  }
  result.complete(ready);
}

QCoro::Task<> GameAudio::_runPlay(GameSound sound, int generation, SharedResult<> previous,
                                  SharedResult<> done) {
  QPointer<GameAudio> self = this;
  auto current = [&] { return self && !self->_disposed && self->_generation == generation; };
  co_await previous;
  try {
    if (self) {
      PlayerPtr player = co_await _load(sound);
      if (player && current()) {
        co_await player->seek(0ms);
        if (current()) {
          co_await player->resume();
          // A stop that came while the sound was starting must still silence it.
          if (!current()) co_await player->stop();
        }
      }
    }
  } catch (...) {
  }
  // Also reached by a skipped or failed play; otherwise later plays of this sound, and dispose,
  // would wait forever.
  done.complete();
}

}  // namespace ludo

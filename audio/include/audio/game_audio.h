#pragma once

#include "audio/game_sound.h"
#include "platform/audio_player.h"
#include "platform/shared_result.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace ludo {

// Plays the game sounds: one player per sound, created and loaded on first use. Plays of one
// sound run one after the other; stop and dispose raise a generation so that a play queued
// before them never starts. No failure leaves this class: a sound that cannot load stays silent.
class GameAudio : public QObject {
 public:
  using PlayerPtr = std::shared_ptr<AudioPlayer>;

  // `assetFolder` is the app's "assets" folder; an empty factory takes the registered plug-in.
  explicit GameAudio(QString assetFolder, AudioPlayerFactory createPlayer = {},
                     QObject* parent = nullptr);

  // Completes when this play has started its sound or given up.
  QCoro::Task<> play(GameSound sound);
  // Completes when all seven sounds are loaded or have failed.
  QCoro::Task<> prepare();
  // Completes when every player has been told to stop.
  QCoro::Task<> stop();
  // Completes when every player has been released.
  QCoro::Task<> dispose();

  bool disposed() const { return _disposed; }
  int generation() const { return _generation; }
  QString assetPath(GameSound sound) const;

 private:
  SharedResult<PlayerPtr> _load(GameSound sound);
  QCoro::Task<> _runLoad(GameSound sound, SharedResult<PlayerPtr> result);
  QCoro::Task<> _runPlay(GameSound sound, int generation, SharedResult<> previous,
                         SharedResult<> done);

  QString _assetFolder;
  AudioPlayerFactory _createPlayer;
  std::vector<std::pair<GameSound, PlayerPtr>> _players;  // in the order of creation
  std::map<GameSound, SharedResult<PlayerPtr>> _loads;
  std::map<GameSound, SharedResult<>> _chains;
  bool _disposed = false;
  int _generation = 0;
};

}  // namespace ludo

#pragma once

#include "audio/game_sound.h"
#include "game/match_services.h"
#include "game/published_match.h"
#include "ludo_core/board.h"
#include "ludo_core/celebration_event.h"
#include "ludo_core/match_state.h"
#include "ludo_core/move.h"
#include "ludo_core/token_hop.h"
#include "platform/clock.h"
#include "platform/provider_container.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ludo {

class GameAudio;

// The seat set-up of a new unrefereed match (the verified path does not use it).
struct MatchSeats {
  std::vector<int> activeColors{};
  int playerColor = 0;
  std::vector<bool> seatBots{};
};

// Owns the one current match: starts, restores, pauses, resumes, abandons and restarts it,
// runs its turn steps with their waits, sounds and timers, saves it after every change and
// counts each finished match once in the local records.
//
// Views watch `changed` and then read drawn() (state() with its legal moves, or the display while
// it is set) and the flags. Every publication is a new state object, also when only a flag
// changed; the legal moves are worked out once per publication, here.
class MatchController : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hasMatch READ hasMatch NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(bool paused READ paused NOTIFY changed)
  Q_PROPERTY(bool rolling READ rolling NOTIFY changed)
  Q_PROPERTY(bool resuming READ resuming NOTIFY changed)
  Q_PROPERTY(bool restarting READ restarting NOTIFY changed)
  Q_PROPERTY(bool verified READ verified NOTIFY changed)
  Q_PROPERTY(bool mayRoll READ mayRoll NOTIFY changed)
  Q_PROPERTY(QString error READ errorText NOTIFY changed)

 public:
  using StatePtr = std::shared_ptr<const MatchState>;
  using HopPtr = std::shared_ptr<const TokenHop>;
  using CelebrationPtr = std::shared_ptr<const CelebrationEvent>;

  MatchController(ProviderContainer& container, const MatchServices& services,
                  QObject* parent = nullptr);
  ~MatchController() override;

  // The provider's build step: a controller that stops its timer and sounds when disposed.
  static std::shared_ptr<MatchController> build(ProviderRef& ref);

  // The published match; null before a match is started or restored and after abandon.
  const StatePtr& state() const { return _published ? _published->state() : _none; }
  // state() with its legal moves; null when state() is.
  const PublishedMatchPtr& published() const { return _published; }
  // The moves legal in state(); none without a match.
  const std::vector<Move>& legalMoves() const {
    return _published ? _published->legalMoves() : _noMoves;
  }
  // What the board draws instead of state() during the dice pause and a token's walk.
  const StatePtr& display() const { return _display ? _display->state() : _none; }
  // What the views draw, with its legal moves: the display while it is set, else state().
  const PublishedMatchPtr& drawn() const { return _display ? _display : _published; }
  const HopPtr& hop() const { return _hop; }
  const CelebrationPtr& celebration() const { return _celebration; }
  const std::string& id() const { return _id; }
  bool verified() const { return _verified; }
  bool busy() const { return _busy; }
  bool paused() const { return _paused; }
  bool rolling() const { return _rolling; }
  bool resuming() const { return _resuming; }
  bool restarting() const { return _restarting; }
  int epoch() const { return _epoch; }
  int matchGen() const { return _matchGen; }
  const std::optional<std::string>& error() const { return _error; }
  std::int64_t baseElapsedMs() const { return _baseElapsedMs; }
  const Stopwatch& stopwatch() const { return _stopwatch; }
  // Still the live value of matchProvider.
  bool alive() const { return *_alive; }

  bool hasMatch() const { return _published != nullptr; }
  // The message line: the error, else the notice that progress is not being saved.
  QString errorText() const {
    if (_error) return QString::fromStdString(*_error);
    return _notice ? QString::fromUtf8(*_notice) : QString();
  }
  // Shown once per run, the first time the store cannot save the match or its record.
  static constexpr const char* kNotSaved =
      "This device is not letting the game save. You can keep playing, but your progress will "
      "not be kept.";

  // Creates a match and begins it. A failure (the service, the seat checks) reaches the caller
  // and changes nothing.
  QCoro::Task<> start(Difficulty difficulty, std::string playerName, bool verified, Ruleset ruleset,
                      MatchSeats seats = {});
  // Loads the saved match that the store hands out, paused; none when there is none or its
  // file cannot be read now.
  QCoro::Task<> restore();
  // Stops the clock, the timer and the sounds, and saves. Allowed at any time.
  void pause();
  QCoro::Task<> resume();
  // Leaves verified play and goes on as an ordinary match under a new "local-" id.
  QCoro::Task<> continueOffline();
  // Ends and forgets the match; the saved match is deleted.
  QCoro::Task<> abandon();
  // Records the finished match, then begins a fresh one with the same seats.
  QCoro::Task<> playAgain();

  // The seat to move may roll now.
  bool mayRoll() const;
  QCoro::Task<> roll();
  QCoro::Task<> move(Move move);

 signals:
  // A state object was published (also a copy of an unchanged match after a flag changed).
  void changed();

 private:
  // A new match and its id, from the service or made here; begun by the caller.
  struct Created {
    MatchState state;
    std::string id;
  };
  QCoro::Task<Created> _create(Difficulty difficulty, std::string playerName, bool verified,
                               Ruleset ruleset, MatchSeats seats);
  // `replacing`: the match generation the new match must replace; when another match has
  // begun or the old one was abandoned meanwhile, nothing is begun. True when it began.
  QCoro::Task<bool> _begin(MatchState state, std::string id, bool verified,
                           std::optional<int> replacing = std::nullopt);
  QCoro::Task<> _persist();
  // Counts the finished match; a store that cannot read or write the records leaves them
  // as they are, with the not-saved notice.
  QCoro::Task<> _record();
  QCoro::Task<> _recordOrFail();
  void _stamp();
  // A turn step: the player's roll, the player's move, or a computer seat's turn.
  enum class Step { roll, move, bot };
  // The step's name in a verified match's action request, the one place it is a word.
  static std::string_view _actionName(Step kind);
  // Completes when the whole step, waits included, is over.
  QCoro::Task<> _action(Step kind, std::optional<Move> move);
  void _schedule();
  void _sound(GameSound sound);

  void _publish(StatePtr state);
  void _publish(PublishedMatchPtr published);
  // Publishes a copy of the current state that differs only in clock, captures or revision.
  void _publishCopy(MatchState::Changes changes);
  void _republish(bool keepCaptures);
  void _cancelTimer();
  void _dispose();
  bool _pref(const char* key, bool fallback) const;
  void _stopAudio();
  // The store could not save: play goes on, and the player is told once. `republish` shows it
  // at once (a caller about to publish anyway passes false).
  void _noteNotSaved(bool republish = true);

  ProviderContainer* _container;
  Clock* _clock;
  std::shared_ptr<Haptics> _haptics;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  PublishedMatchPtr _published;
  inline static const StatePtr _none{};
  inline static const std::vector<Move> _noMoves{};

  std::shared_ptr<GameAudio> _audio;
  PublishedMatchPtr _display;
  HopPtr _hop;
  CelebrationPtr _celebration;
  std::string _id;
  bool _verified = false;
  bool _busy = false;
  bool _paused = true;
  bool _rolling = false;
  bool _resuming = false;
  bool _restarting = false;
  // A continueOffline is saving; a second one waits for nothing and does nothing.
  bool _goingOffline = false;
  int _epoch = 0;
  std::optional<std::string> _error;
  // Unlike an error it stops nothing: computer seats and timers go on.
  std::optional<const char*> _notice;
  bool _toldNotSaved = false;
  std::unique_ptr<OneShotTimer> _timer;
  Stopwatch _stopwatch;
  std::int64_t _baseElapsedMs = 0;
  int _matchGen = 0;
};

// The one MatchController, with its published state.
extern const Provider<MatchController> matchProvider;

// The die of every offline roll: 1 to 6 from the secure random source.
using DieRoll = std::function<int()>;
extern const Provider<DieRoll> dieRollProvider;

}  // namespace ludo

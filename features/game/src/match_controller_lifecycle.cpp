#include "game/match_controller.h"

#include "audio/game_audio.h"
#include "data/activity_monitor.h"
#include "data/game_api.h"
#include "data/local_store.h"
#include "detached.h"
#include "ludo_core/errors.h"
#include "platform/preference_keys.h"
#include "platform/storage_error.h"

namespace ludo {

// Every task here is named before it is awaited: see platform/co_await_temporaries.h.

namespace {

constexpr const char* kExpired = "This verified match expired. You may continue offline.";
constexpr const char* kResumeFailed =
    "Online game unavailable. Retry Resume or continue offline without rankings.";
constexpr const char* kRematchFailed =
    "Could not start the online rematch. Check your connection and try Play Again.";
constexpr const char* kNewGameFailed = "Could not save the new game. Please try Play Again.";

}  // namespace

QCoro::Task<> MatchController::start(Difficulty difficulty, std::string playerName, bool verified,
                                     Ruleset ruleset, MatchSeats seats) {
  const auto alive = _alive;
  QCoro::Task<Created> creating =
      _create(difficulty, std::move(playerName), verified, ruleset, std::move(seats));
  Created created = co_await std::move(creating);
  if (!*alive) co_return;
  QCoro::Task<bool> beginning = _begin(std::move(created.state), std::move(created.id), verified);
  co_await std::move(beginning);
}

QCoro::Task<MatchController::Created> MatchController::_create(Difficulty difficulty,
                                                               std::string playerName,
                                                               bool verified, Ruleset ruleset,
                                                               MatchSeats seats) {
  if (verified) {
    const auto api = _container->read(apiProvider);
    QCoro::Task<Json> request =
        api->post(GameApi::kCreatePath, GameApi::createRequest(ruleset, difficulty));
    const Json answer = co_await std::move(request);
    const Json& state = answer.at("state");
    if (!state.is_object()) throw DocumentError("The new verified match has no state object.");
    co_return Created{MatchState::fromJson(state), answer.at("id").get<std::string>()};
  }
  // A new local match is always of medium difficulty; the argument serves the service only.
  co_return Created{MatchState::newGame(seats.activeColors, playerName, seats.playerColor, ruleset,
                                        seats.seatBots),
                    std::to_string(_clock->epochMicros())};
}

QCoro::Task<bool> MatchController::_begin(MatchState state, std::string id, bool verified,
                                          std::optional<int> replacing) {
  const auto alive = _alive;
  const auto store = _container->read(storeProvider);
  bool saved = true;
  try {
    QCoro::Task<> saving = store->saveMatch(id, state, verified);
    co_await std::move(saving);
  } catch (const StorageError&) {
    // The match is played all the same; the player learns that it is not being kept.
    saved = false;
  }
  if (!*alive) co_return false;
  if (replacing && _matchGen != *replacing) co_return false;

  // A step of the old match that is still waiting finds the generation changed and stops
  // without touching this match; the flags it set are cleared here.
  ++_matchGen;
  ++_epoch;
  _resuming = false;
  _busy = false;
  _rolling = false;
  _display.reset();
  _hop.reset();
  _celebration.reset();
  _cancelTimer();
  _stopwatch.stop();
  _stopwatch.reset();
  _baseElapsedMs = 0;
  _error.reset();
  // The not-saved notice stays while saves fail, and goes with the first match that was saved.
  if (saved) {
    _notice.reset();
  } else {
    _noteNotSaved(false);
  }
  _verified = verified;
  _id = std::move(id);
  _paused = false;
  _publish(std::make_shared<const MatchState>(std::move(state)));
  _stopAudio();
  ActivityMonitor::instance().matchStarted(*this->state());
  _schedule();
  co_return true;
}

QCoro::Task<> MatchController::restore() {
  const auto alive = _alive;
  const auto store = _container->read(storeProvider);
  std::optional<SavedMatch> saved;
  try {
    QCoro::Task<std::optional<SavedMatch>> loading = store->loadMatch();
    saved = co_await std::move(loading);
  } catch (const StorageError&) {
    // The file could not be read now; the match in it may be whole, so it is left for a later
    // run and this one starts with no match.
  }
  if (!*alive || !saved) co_return;

  _id = std::move(saved->id);
  _verified = saved->verified;
  _publish(std::make_shared<const MatchState>(std::move(saved->state)));
  _baseElapsedMs = state()->elapsedMs();
  _paused = true;
  _stopwatch.stop();
  _stopwatch.reset();

  if (state()->over()) {
    try {
      QCoro::Task<> recording = _record();
      co_await std::move(recording);
    } catch (const std::exception&) {
      // A finished match that cannot be counted now still shows its result.
    }
  }
}

void MatchController::pause() {
  ++_epoch;
  _resuming = false;
  _paused = true;
  _celebration.reset();
  _stopAudio();
  _cancelTimer();
  _stopwatch.stop();
  _stamp();
  _republish(false);
  _persist();
}

QCoro::Task<> MatchController::resume() {
  if (!state() || _resuming) co_return;
  const auto alive = _alive;
  const int epoch = ++_epoch;
  const auto current = [&] { return *alive && _epoch == epoch; };
  _resuming = true;
  _error.reset();
  _republish(false);
  if (_pref(preference_keys::kSound, true)) keepUntilDone(_audio, _audio->prepare());

  try {
    if (_verified) {
      const auto api = _container->read(apiProvider);
      QCoro::Task<Json> request = api->post(GameApi::kGetPath, GameApi::getRequest(_id));
      const Json answer = co_await std::move(request);
      if (current()) {
        if (GameApi::abandoned(answer)) throw StateError(kExpired);
        _publish(std::make_shared<const MatchState>(MatchState::fromJson(answer.at("state"))));
      }
    }
    if (current() && state()) {
      _paused = false;
      // A match that has not had its first turn step yet does not count time.
      if (state()->revision() > 0 && !state()->over()) _stopwatch.start();
    }
  } catch (const std::exception&) {
    if (current()) {
      _error = kResumeFailed;
      _paused = true;
    }
  }

  if (!current()) co_return;
  _resuming = false;
  _republish(false);
  _schedule();
}

QCoro::Task<> MatchController::continueOffline() {
  if (!state() || _busy || _goingOffline) co_return;
  const auto alive = _alive;
  const int matchGen = _matchGen;
  if (_verified) {
    const auto api = _container->read(apiProvider);
    keepUntilDone(api, api->post(GameApi::kAbandonPath, GameApi::abandonRequest(_id)));
  }
  ++_epoch;
  _resuming = false;
  _verified = false;
  _paused = false;
  _error.reset();
  _id = "local-" + std::to_string(_clock->epochMicros());
  _baseElapsedMs = state()->elapsedMs();
  _stopwatch.reset();
  _stopwatch.start();
  _goingOffline = true;

  std::exception_ptr failure;
  try {
    QCoro::Task<> saving = _persist();
    co_await std::move(saving);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  _goingOffline = false;
  if (failure) std::rethrow_exception(failure);
  // An abandon or a new match during the save: this match is gone, and so is its schedule.
  if (_matchGen != matchGen) co_return;
  _republish(false);
  _schedule();
}

QCoro::Task<> MatchController::abandon() {
  const auto alive = _alive;
  const int matchGen = _matchGen;
  if (_verified) {
    const auto api = _container->read(apiProvider);
    QCoro::Task<Json> request = api->post(GameApi::kAbandonPath, GameApi::abandonRequest(_id));
    co_await std::move(request);
    // The match this abandon was meant for may already be gone; a newer one stays.
    if (!*alive || _matchGen != matchGen) co_return;
  }
  // The save that pause starts reaches the store before the removal below.
  pause();
  if (state()) ActivityMonitor::instance().matchAbandoned(*state());
  ++_matchGen;
  // A step still waiting stops at its next check; its flags go with the match.
  _busy = false;
  _rolling = false;
  _display.reset();
  _hop.reset();
  _publish(PublishedMatchPtr());
  const auto store = _container->read(storeProvider);
  try {
    QCoro::Task<> removing = store->remove();
    co_await std::move(removing);
  } catch (const StorageError&) {
    // The old match stays on the disk, but it is over for this run; the next one may begin.
    if (*alive) _noteNotSaved();
  }
}

QCoro::Task<> MatchController::playAgain() {
  if (!state() || !state()->over() || _busy || _restarting) co_return;
  const auto alive = _alive;
  const int matchGen = _matchGen;
  // The finished match is still the current one: not abandoned, and no other match begun.
  const auto current = [&] { return *alive && _matchGen == matchGen; };
  const StatePtr finished = state();
  _restarting = true;
  _error.reset();
  _republish(false);

  bool began = false;
  try {
    QCoro::Task<> recording = _record();
    co_await std::move(recording);
    if (current()) {
      std::optional<Created> created;
      if (_verified) {
        QCoro::Task<Created> creating =
            _create(finished->difficulty(), finished->names()[finished->playerColor()], true,
                    finished->rules(), {});
        created = co_await std::move(creating);
      } else {
        TokenGrid yards;
        for (auto& seat : yards) seat.fill(kYard);
        created = Created{MatchState(finished->rules(), finished->difficulty(), finished->names(),
                                     finished->bots(), finished->active(), finished->playerColor(),
                                     yards, finished->playerColor()),
                          std::to_string(_clock->epochMicros())};
      }
      if (current()) {
        QCoro::Task<bool> beginning =
            _begin(std::move(created->state), std::move(created->id), _verified, matchGen);
        began = co_await std::move(beginning);
      }
    }
  } catch (const std::exception&) {
    if (current()) _error = _verified ? kRematchFailed : kNewGameFailed;
  }

  if (!*alive) co_return;
  // Only one play-again runs at a time, so the flag is this one's to clear, also when an
  // abandon or another match overtook it; that match's captures then stay as they are.
  _restarting = false;
  _republish(!began && !current());
}

}  // namespace ludo

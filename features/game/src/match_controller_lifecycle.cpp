#include "game/match_controller.h"

#include "audio/game_audio.h"
#include "data/activity_monitor.h"
#include "data/game_api.h"
#include "data/local_store.h"
#include "detached.h"
#include "ludo_core/errors.h"

namespace ludo {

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
  std::string id = std::to_string(_clock->epochMicros());
  std::optional<MatchState> state;
  if (verified) {
    const auto api = _container->read(apiProvider);
    const Json answer =
        co_await api->post(GameApi::kCreatePath, GameApi::createRequest(ruleset, difficulty));
    if (!*alive) co_return;
    id = answer.at("id").get<std::string>();
    state = MatchState::fromJson(answer.at("state"));
  } else {
    // A new local match is always of medium difficulty; the argument serves the service only.
    state = MatchState::newGame(seats.activeColors, playerName, seats.playerColor, ruleset,
                                seats.seatBots);
  }
  co_await _begin(std::move(*state), std::move(id), verified);
}

QCoro::Task<> MatchController::_begin(MatchState state, std::string id, bool verified) {
  const auto alive = _alive;
  const auto store = _container->read(storeProvider);
  co_await store->saveMatch(id, state, verified);
  if (!*alive) co_return;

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
  _verified = verified;
  _id = std::move(id);
  _paused = false;
  _publish(std::make_shared<const MatchState>(std::move(state)));
  _stopAudio();
  ActivityMonitor::instance().matchStarted(*_state);
  _schedule();
}

QCoro::Task<> MatchController::restore() {
  const auto alive = _alive;
  const auto store = _container->read(storeProvider);
  std::optional<Json> document;
  bool unreadable = false;
  try {
    document = co_await store->read(LocalStore::kMatch);
  } catch (const std::exception&) {
    // Text that is not a JSON object can never become a match; treated like any other
    // unreadable saved match, so a damaged file cannot block the home screen for good.
    unreadable = true;
  }
  if (!*alive) co_return;
  if (!unreadable && !document) co_return;

  if (!unreadable) {
    try {
      const Json& saved = *document;
      _id = saved.at("id").get<std::string>();
      _verified = saved.contains("verified") ? saved.at("verified").get<bool>() : false;
      const Json& stateJson = saved.at("state");
      if (!stateJson.is_object()) throw DocumentError("The saved match has no state object.");
      _publish(std::make_shared<const MatchState>(MatchState::fromJson(stateJson)));
      _baseElapsedMs = _state->elapsedMs();
      _paused = true;
      _stopwatch.stop();
      _stopwatch.reset();
    } catch (const std::exception&) {
      unreadable = true;
    }
  }
  if (unreadable) {
    co_await store->remove();
    if (*alive) _publish(nullptr);
    co_return;
  }

  if (_state->over()) {
    try {
      co_await _record();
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
  if (!_state || _resuming) co_return;
  const auto alive = _alive;
  const int epoch = ++_epoch;
  const auto current = [&] { return *alive && _epoch == epoch; };
  _resuming = true;
  _error.reset();
  _republish(false);
  if (_pref("sound", true)) keepUntilDone(_audio, _audio->prepare());

  try {
    if (_verified) {
      const auto api = _container->read(apiProvider);
      const Json answer = co_await api->post(GameApi::kGetPath, GameApi::getRequest(_id));
      if (current()) {
        if (GameApi::abandoned(answer)) throw StateError(kExpired);
        _publish(std::make_shared<const MatchState>(MatchState::fromJson(answer.at("state"))));
      }
    }
    if (current()) {
      _paused = false;
      // A match that has not had its first turn step yet does not count time.
      if (_state->revision() > 0 && !_state->over()) _stopwatch.start();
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
  if (!_state || _busy) co_return;
  const auto alive = _alive;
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
  _baseElapsedMs = _state->elapsedMs();
  _stopwatch.reset();
  _stopwatch.start();

  co_await _persist();
  if (!*alive) co_return;
  _republish(false);
  _schedule();
}

QCoro::Task<> MatchController::abandon() {
  const auto alive = _alive;
  if (_verified) {
    const auto api = _container->read(apiProvider);
    co_await api->post(GameApi::kAbandonPath, GameApi::abandonRequest(_id));
    if (!*alive) co_return;
  }
  // The save that pause starts reaches the store before the removal below.
  pause();
  if (_state) ActivityMonitor::instance().matchAbandoned(*_state);
  ++_matchGen;
  _publish(nullptr);
  const auto store = _container->read(storeProvider);
  co_await store->remove();
}

QCoro::Task<> MatchController::playAgain() {
  if (!_state || !_state->over() || _busy || _restarting) co_return;
  const auto alive = _alive;
  const StatePtr finished = _state;
  _restarting = true;
  _error.reset();
  _republish(false);

  try {
    co_await _record();
    if (!*alive) co_return;
    if (_verified) {
      co_await start(finished->difficulty(), finished->names()[finished->playerColor()], true,
                     finished->rules());
    } else {
      TokenGrid yards;
      for (auto& seat : yards) seat.fill(kYard);
      MatchState fresh(finished->rules(), finished->difficulty(), finished->names(),
                       finished->bots(), finished->active(), finished->playerColor(), yards,
                       finished->playerColor());
      co_await _begin(std::move(fresh), std::to_string(_clock->epochMicros()), false);
    }
  } catch (const std::exception&) {
    if (*alive) _error = _verified ? kRematchFailed : kNewGameFailed;
  }

  if (!*alive) co_return;
  _restarting = false;
  _republish(false);
}

}  // namespace ludo

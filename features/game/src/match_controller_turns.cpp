/*
 * Carries out one step of a match (a roll, a move or a computer turn) and plans the next. Callers
 * and timers enter through _action, which publishes and saves the new state first and only then
 * shows it, holding an older position in _display during the dice pause and the hop walk. A step
 * that reaches its end calls _schedule, whose single timer may start the next step. _busy keeps
 * steps from overlapping, while _matchGen ties each step and timer to the match it began on.
 */
#include "game/match_controller.h"

#include "audio/game_audio.h"
#include "data/game_api.h"
#include "data/local_store.h"
#include "detached.h"
#include "game/match_timing.h"
#include "ludo_core/errors.h"
#include "ludo_core/ludo_engine.h"
#include "platform/preference_keys.h"

#include <algorithm>

namespace ludo {

// Every task here is named before it is awaited: see platform/co_await_temporaries.h.

namespace {

constexpr const char* kExpired = "This verified match expired. You may continue offline.";

// The predicate sees where each token of `seat` stood and stands now, so it can ask for a crossing
// and not just a position. It is a plain function pointer, so the lambdas passed in cannot
// capture.
bool someTokenReached(const MatchState& before, const MatchState& after, int seat,
                      bool (*reached)(int from, int to)) {
  for (int token = 0; token < kTokenCount; ++token) {
    if (reached(before.tokens()[seat][token], after.tokens()[seat][token])) return true;
  }
  return false;
}

}  // namespace

bool MatchController::mayRoll() const {
  if (!state() || state()->over() || !state()->canRoll()) return false;
  // Under the classic rules banked dice must be played before the next roll.
  return !(state()->rules() == Ruleset::classic && !legalMoves().empty());
}

QCoro::Task<> MatchController::roll() {
  return _action(Step::roll, std::nullopt);
}

QCoro::Task<> MatchController::move(Move move) {
  return _action(Step::move, std::move(move));
}

// These words go into the action request to the service, so they are part of its protocol and not
// display text.
std::string_view MatchController::_actionName(Step kind) {
  switch (kind) {
    case Step::roll:
      return "roll";
    case Step::move:
      return "move";
    case Step::bot:
      return "bot";
  }
  return {};
}

QCoro::Task<> MatchController::_action(Step kind, std::optional<Move> move) {
  // 0. Gate.
  if (!state() || state()->over() || _busy || _paused) co_return;
  // Only a roll is checked here. A move goes on to LudoEngine::move or, in a verified match, to
  // the service.
  if (kind == Step::roll && !mayRoll()) co_return;
  // The step belongs to the match it started on: after every wait it goes on only while the
  // controller is alive and that match is still the current one (not abandoned, replaced or
  // restarted). Abandon and a new match clear the flags it set, so a stale step touches nothing.
  const auto alive = _alive;
  const int matchGen = _matchGen;
  // The alive token is tested first: _matchGen is a member and may be read only while the
  // controller exists.
  const auto current = [&] { return *alive && _matchGen == matchGen; };
  const PublishedMatchPtr beforePublished = _published;
  const StatePtr before = beforePublished->state();

  // 1. Start.
  _cancelTimer();
  // Set before the first wait, so a second tap or a timer meanwhile stops at the gate above.
  _busy = true;
  // A bot step does not say what it will do; with no legal move left it can only be a roll.
  _rolling = kind == Step::roll || (kind == Step::bot && beforePublished->legalMoves().empty());
  // Kept apart because _rolling is cleared after the save, while the dice pause still needs the
  // answer.
  const bool rolled = _rolling;
  _error.reset();
  // resume leaves the clock stopped for a match at revision 0, so its first step is what starts
  // the time.
  _stopwatch.start();
  _stamp();
  _republish(true);

  try {
    // 2. Roll wait.
    const bool reduceMotion = _pref(preference_keys::kReduceMotion, false);
    if (rolled) {
      _sound(GameSound::roll);
      if (!reduceMotion) {
        QCoro::Task<> waiting = _clock->sleep(match_timing::kRollWait);
        co_await std::move(waiting);
        if (!current()) co_return;
      }
    }

    // 3. Apply.
    _display = beforePublished;
    if (_verified) {
      const auto api = _container->read(apiProvider);
      const Json request = GameApi::actionRequest(_id, state()->revision(), _actionName(kind),
                                                  move ? &*move : nullptr);
      QCoro::Task<Json> posting = api->post(GameApi::kActionPath, request);
      const Json answer = co_await std::move(posting);
      if (!current()) co_return;
      _publish(std::make_shared<const MatchState>(MatchState::fromJson(answer.at("state"))));
      // The answer's state is published before this throw, so the player sees the last position
      // the service knew, paused and with the message.
      if (GameApi::abandoned(answer)) throw StateError(kExpired);
    } else if (kind == Step::roll) {
      const int value = (*_container->read(dieRollProvider))();
      _publish(std::make_shared<const MatchState>(LudoEngine::roll(*state(), value)));
    } else {
      // Step::bot is only scheduled for a verified match, so a step that gets here is a move and
      // carries its value.
      _publish(std::make_shared<const MatchState>(LudoEngine::move(*state(), *move)));
    }
    const PublishedMatchPtr afterPublished = _published;
    const StatePtr after = afterPublished->state();

    // 4. Save.
    if (_pref(preference_keys::kHaptics, true)) _haptics->lightImpact();
    // Saved before the pause and the walk, so a program closed while they run has already offered
    // the result to the store.
    QCoro::Task<> saving = _persist();
    co_await std::move(saving);
    if (!current()) co_return;
    const std::vector<TokenHop> hops = TokenHop::between(*before, *after);
    _rolling = false;
    const auto sameRevisionOfAfter = [&] {
      return std::make_shared<const PublishedMatch>(
          std::make_shared<const MatchState>(
              after->copy({.captures = after->captures(), .advanceRevision = false})),
          *afterPublished);
    };

    // 5. Dice pause: the seat that rolled keeps showing its new die before the turn moves on.
    const bool turnPassed = after->turn() != before->turn();
    // The pause is for a die that leads to nothing more: a step that moved tokens goes to the hop
    // walk, and a roll that leaves the same seat a legal move goes straight on.
    if (rolled && !after->over() && hops.empty() &&
        (turnPassed || afterPublished->legalMoves().empty())) {
      // The old position plus the new die: an empty bank and a rolled 4 show as {4}, still with
      // the old seat on turn, although the state has moved on.
      std::vector<int> bank = before->bank();
      bank.push_back(after->lastDie());
      _display =
          std::make_shared<const PublishedMatch>(std::make_shared<const MatchState>(before->copy({
              .bank = std::move(bank),
              .lastDie = after->lastDie(),
              .canRoll = false,
              .advanceRevision = false,
          })));
      _publish(sameRevisionOfAfter());
      QCoro::Task<> pausing = _clock->sleep(match_timing::kDicePause);
      co_await std::move(pausing);
      if (!current()) co_return;
    }

    // 6. Hop walk.
    if (!reduceMotion && !hops.empty() && !_paused) {
      _display = beforePublished;
      for (const TokenHop& hop : hops) {
        // A pause ends the walk but not the step: the match is still the current one, so the final
        // save and the clean-up below run.
        if (_paused) break;
        _hop = std::make_shared<const TokenHop>(hop);
        _publish(sameRevisionOfAfter());
        QCoro::Task<> hopping = _clock->sleep(match_timing::kHopStep);
        co_await std::move(hopping);
        if (!current()) co_return;
        _sound(GameSound::step);
      }
    }

    // 7. Celebration.
    _display.reset();
    _hop.reset();
    // The seat that acted; after->turn() may already be the next one.
    const int seat = before->turn();
    if (someTokenReached(*before, *after, seat,
                         [](int from, int to) { return from < kHome && to >= kHome; })) {
      _celebration = std::make_shared<const CelebrationEvent>(
          CelebrationEvent{.seat = seat, .matchOver = after->over()});
    }

    // 8. Sound: at most one result sound, the first that applies.
    if (reduceMotion && !hops.empty()) _sound(GameSound::step);
    if (after->over()) {
      _sound(GameSound::win);
    } else if (!after->captures().empty()) {
      _sound(GameSound::capture);
    } else if (!hops.empty() && hops.back().to == kHome) {
      _sound(GameSound::home);
    } else if (someTokenReached(*before, *after, seat, [](int from, int to) {
                 return from != kRetired && to == kRetired;
               })) {
      _sound(GameSound::retire);
    } else if (turnPassed && !after->bots()[after->turn()]) {
      _sound(GameSound::turn);
    }

    // 9. Save, and count a finished match.
    QCoro::Task<> finalSave = _persist();
    co_await std::move(finalSave);
    if (!current()) co_return;
    if (state() && state()->over()) {
      _stopwatch.stop();
      // restore and playAgain record a finished match too; the list of ids in the record keeps it
      // from being counted twice.
      QCoro::Task<> recording = _record();
      co_await std::move(recording);
      if (!current()) co_return;
    }
  } catch (const std::exception& failure) {
    if (!current()) co_return;
    _error = failure.what();
    // A paused match must go through resume, which fetches the service's state again. A local
    // match stays unpaused, but _schedule starts no timer while _error is set.
    if (_verified) _paused = true;
  }

  // Finally (a step stopped because the controller is gone or its match changed touches
  // nothing).
  _display.reset();
  _hop.reset();
  // Must come before _schedule, which plans nothing while a step is busy.
  _busy = false;
  _rolling = false;
  _republish(true);
  _schedule();
}

void MatchController::_schedule() {
  _cancelTimer();
  if (!state() || state()->over() || _paused || _busy || _error) return;
  const int matchGen = _matchGen;
  const StatePtr planned = state();
  const int seat = planned->turn();

  if (!planned->bots()[seat]) {
    std::vector<Move> moves = legalMoves();
    if (moves.empty()) return;
    const int token = moves.front().token;
    // Two tokens that can move leave the choice to the player, so no timer starts. With one token
    // that can reach 12 or 13, the sort below picks 13.
    if (!std::all_of(moves.begin(), moves.end(),
                     [token](const Move& candidate) { return candidate.token == token; })) {
      return;
    }
    // The farthest reach of the one token; equal destinations keep the legal-move order.
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.to > b.to; });
    _timer = _clock->startTimer(match_timing::kAutoMoveDelay,
                                [this, alive = _alive, matchGen, revision = planned->revision(),
                                 seat, chosen = moves.front()] {
                                  // Any step taken meanwhile changes the revision or the turn, and
                                  // the chosen move would no longer fit. Busy and paused are left
                                  // to the gate in _action.
                                  if (!*alive || _matchGen != matchGen || !state() ||
                                      state()->revision() != revision || state()->turn() != seat) {
                                    return;
                                  }
                                  this->move(chosen);
                                });
    return;
  }

  _timer = _clock->startTimer(match_timing::kComputerTurnDelay, [this, matchGen] {
    if (_matchGen != matchGen || _paused || !state()) return;
    // In a verified match the service picks the computer's move, so the request names none.
    if (_verified) {
      _action(Step::bot, std::nullopt);
      return;
    }
    // A computer seat with a legal move always moves; it rolls only when it has none.
    if (const std::optional<Move> choice = LudoEngine::chooseBotMove(*state())) {
      this->move(*choice);
    } else {
      roll();
    }
  });
}

// The preference is read for each sound, so a change in the settings applies from the next one.
void MatchController::_sound(GameSound sound) {
  if (_paused) return;
  if (_pref(preference_keys::kSound, true)) keepUntilDone(_audio, _audio->play(sound));
}

}  // namespace ludo

#include "game/match_controller.h"

#include "audio/game_audio.h"
#include "data/activity_monitor.h"
#include "data/local_store.h"
#include "detached.h"
#include "ludo_core/ludo_engine.h"
#include "ludo_core/player_stats.h"
#include "platform/storage_error.h"

#include <QCoreApplication>

#include <algorithm>

namespace ludo {

// Every task here is named before it is awaited: see platform/co_await_temporaries.h.

const Provider<MatchServices> matchServicesProvider{
    "matchServices", [](ProviderRef&) {
      auto services = std::make_shared<MatchServices>();
      services->assetFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/assets");
      return services;
    }};

const Provider<MatchController> matchProvider{"match", &MatchController::build};

const Provider<DieRoll> dieRollProvider{
    "dieRoll", [](ProviderRef&) { return std::make_shared<DieRoll>(&LudoEngine::rollSecure); }};

MatchController::MatchController(ProviderContainer& container, const MatchServices& services,
                                 QObject* parent)
    : QObject(parent),
      _container(&container),
      _clock(services.clock),
      _haptics(services.haptics ? services.haptics : Haptics::system()),
      _audio(std::make_shared<GameAudio>(services.assetFolder, services.playerFactory)),
      _stopwatch(*services.clock) {}

// Coroutines still waiting hold the alive token, not the controller: clearing it here makes
// each of them stop at its next check instead of touching freed members.
MatchController::~MatchController() {
  *_alive = false;
  _cancelTimer();
}

std::shared_ptr<MatchController> MatchController::build(ProviderRef& ref) {
  const auto services = ref.container().read(matchServicesProvider);
  auto controller = std::make_shared<MatchController>(ref.container(), *services);
  ref.onDispose([raw = controller.get()] { raw->_dispose(); });
  return controller;
}

void MatchController::_dispose() {
  *_alive = false;
  _cancelTimer();
  keepUntilDone(_audio, _audio->dispose());
}

void MatchController::_publish(StatePtr state) {
  _publish(state ? std::make_shared<const PublishedMatch>(std::move(state)) : nullptr);
}

void MatchController::_publish(PublishedMatchPtr published) {
  _published = std::move(published);
  emit changed();
}

void MatchController::_publishCopy(MatchState::Changes changes) {
  _publish(std::make_shared<const PublishedMatch>(
      std::make_shared<const MatchState>(state()->copy(std::move(changes))), *_published));
}

void MatchController::_republish(bool keepCaptures) {
  if (!state()) {
    _publish(PublishedMatchPtr());
    return;
  }
  MatchState::Changes changes;
  if (keepCaptures) changes.captures = state()->captures();
  changes.advanceRevision = false;
  _publishCopy(std::move(changes));
}

void MatchController::_cancelTimer() {
  if (!_timer) return;
  _timer->cancel();
  _timer.reset();
}

void MatchController::_stopAudio() {
  keepUntilDone(_audio, _audio->stop());
}

bool MatchController::_pref(const char* key, bool fallback) const {
  const auto store = _container->read(storeProvider);
  try {
    return store->prefs().readBool(QString::fromLatin1(key)).value_or(fallback);
  } catch (const StorageError&) {
    // A value that is not a boolean reads as nothing stored, as the settings dialog shows it.
    return fallback;
  }
}

void MatchController::_stamp() {
  if (_verified || !state()) return;
  // The clock stops at the longest time a saved match may hold, so the save still reads back.
  const std::int64_t run = std::max<std::int64_t>(_stopwatch.elapsedMs(), 0);
  const std::int64_t elapsed = _baseElapsedMs >= StateLimits::maxElapsedMs - run
                                   ? StateLimits::maxElapsedMs
                                   : _baseElapsedMs + run;
  _publishCopy({
      .elapsedMs = elapsed,
      .captures = state()->captures(),
      .advanceRevision = false,
  });
}

void MatchController::_noteNotSaved(bool republish) {
  if (_toldNotSaved) return;
  _toldNotSaved = true;
  _notice = kNotSaved;
  // A running step publishes again before it ends.
  if (republish && !_busy) _republish(true);
}

QCoro::Task<> MatchController::_persist() {
  if (!state()) co_return;
  const auto alive = _alive;
  const StatePtr state = this->state();
  const auto store = _container->read(storeProvider);
  try {
    QCoro::Task<> saving = store->saveMatch(_id, *state, _verified);
    co_await std::move(saving);
  } catch (const StorageError&) {
    // A match the disk will not take is still played; only its progress is lost.
    if (*alive) _noteNotSaved();
    co_return;
  }
  if (!*alive) co_return;
  ActivityMonitor::instance().matchSaved(*state, _paused);
}

QCoro::Task<> MatchController::_record() {
  const auto alive = _alive;
  try {
    QCoro::Task<> recording = _recordOrFail();
    co_await std::move(recording);
  } catch (const StorageError&) {
    // Records that cannot be read or written now stay as they are; play goes on.
    if (*alive) _noteNotSaved();
  }
}

QCoro::Task<> MatchController::_recordOrFail() {
  if (_verified || !state()) co_return;
  // Everything the record needs is taken now, so the waits below touch no member.
  const StatePtr state = this->state();
  const std::string id = _id;
  const auto store = _container->read(storeProvider);
  const std::string recordName = "stats." + std::string(ludo::name(state->rules())) + "." +
                                 std::string(ludo::name(state->difficulty())) + "." +
                                 std::to_string(state->humanCount());

  // A records document that cannot be read must not block the game for ever: its text is
  // kept aside and the record starts again.
  std::vector<std::string> ids;
  PlayerStats before;
  bool broken = false;
  try {
    QCoro::Task<std::optional<Json>> reading = store->read(recordName);
    const std::optional<Json> document = co_await std::move(reading);
    if (document) {
      if (const auto it = document->find("ids"); it != document->end()) {
        ids = it->get<std::vector<std::string>>();
      }
      if (const auto it = document->find("stats"); it != document->end()) {
        before = PlayerStats::fromJson(*it);
      }
    }
  } catch (const StorageError&) {
    throw;  // the disk refused: the document may be fine, so it is left alone
  } catch (const std::exception&) {
    broken = true;
  }
  if (broken) {
    ids.clear();
    before = PlayerStats{};
    QCoro::Task<> settingAside = store->setAside(recordName);
    co_await std::move(settingAside);
  }
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) co_return;

  ids.push_back(id);
  Json updated = Json::object();
  updated["ids"] = ids;
  updated["stats"] = before.record(*state, state->playerColor()).toJson();
  QCoro::Task<> writing = store->write(recordName, std::move(updated));
  co_await std::move(writing);
}

}  // namespace ludo

/*
 * Lets one reward request at a time through and shares a running network start between it and the
 * game screen. reward() and startGameplay() raise their flag before initialize(), because a start
 * with neither flag set ends without touching the provider. A start that leaves the provider
 * uninitialised is forgotten, so the next call tries again.
 */
#include "monetization/ad_service.h"

namespace ludo {

AdService::AdService(std::shared_ptr<PreferenceStore> prefs,
                     std::shared_ptr<AdMobProvider> provider, QObject* parent)
    : QObject(parent),
      _prefs(std::move(prefs)),
      _provider(provider
                    ? std::move(provider)
                    : std::make_shared<AdMobProvider>(AdNetworkSdk::desktop(), Clock::system())) {}

AdService::~AdService() {
  *_alive = false;
}

QCoro::Task<bool> AdService::reward(QString userId) {
  if (_showing) co_return false;
  _showing = true;
  _rewardActive = true;
  // These copies outlive the service; after a wait its members may be touched only while `alive`
  // still holds true.
  auto alive = _alive;
  auto provider = _provider;
  bool earned = false;
  try {
    co_await initialize();
    earned = co_await provider->reward(userId);
  } catch (...) {
    earned = false;
  }
  if (*alive) {
    _rewardActive = false;
    _showing = false;
  }
  co_return earned;
}

QCoro::Task<> AdService::initialize() {
  SharedResult<std::exception_ptr> attempt;
  if (_initFuture) {
    attempt = *_initFuture;
  } else {
    // Stored first, since an attempt can finish inside runAttempt() and clear it.
    _initFuture = attempt;
    runAttempt(this, _alive, attempt, ++_attempt);
  }
  if (std::exception_ptr error = co_await attempt) std::rethrow_exception(error);
}

QCoro::Task<> AdService::runAttempt(AdService* self, std::shared_ptr<bool> alive,
                                    SharedResult<std::exception_ptr> result, int attempt) {
  std::exception_ptr error;
  try {
    co_await self->_initialize();
  } catch (...) {
    error = std::current_exception();
  }
  // Until the network is up every caller makes a fresh attempt.
  if (*alive && self->_attempt == attempt && !self->_provider->initialized()) {
    self->_initFuture.reset();
  }
  // Completed after the reset, so a resumed caller that retries starts a new attempt instead of
  // joining this one.
  result.complete(error);
}

QCoro::Task<> AdService::_initialize() {
  if (!_gameplayActive && !_rewardActive) co_return;
  auto provider = _provider;
  try {
    co_await provider->initialize();
  } catch (...) {
    // A network that cannot start leaves the provider uninitialised; requests then end in false.
  }
}

QCoro::Task<> AdService::startGameplay() {
  _gameplayActive = true;
  return initialize();
}

void AdService::stopGameplay() {
  _gameplayActive = false;
  if (!_rewardActive) _provider->cancelPendingInitialization();
}

}  // namespace ludo

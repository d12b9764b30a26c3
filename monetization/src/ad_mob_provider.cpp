/*
 * Shares one running SDK start among its callers and runs each reward request as a race between
 * callbacks and timers. A request needs a successful start first; it then loads an ad, has it
 * verified, shows it and answers when it is dismissed. What the detached coroutines need lives in
 * shared objects rather than in the provider, so they can finish after the provider is gone.
 */
#include "monetization/ad_mob_provider.h"

#include "config/app_config.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace ludo {

namespace {

// Completes `result` from the event loop, not from inside the timer's own callback: the
// waiter may end and destroy that timer.
void completeSoon(SharedResult<bool> result, bool value) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [result, value]() mutable { result.complete(value); },
      Qt::QueuedConnection);
}

}  // namespace

struct AdMobProvider::Request {
  // Not owned; it must outlive the request, since onLoaded() starts a second timer on it.
  Clock* clock = nullptr;
  QString userId;
  // The first completion wins: the time limit, the load callbacks and the full-screen
  // callbacks may race.
  SharedResult<bool> result;
  bool earned = false;
  bool timedOut = false;
  std::unique_ptr<OneShotTimer> timer;
};

AdMobProvider::AdMobProvider(std::shared_ptr<AdNetworkSdk> sdk, Clock& clock)
    : _sdk(std::move(sdk)), _clock(clock) {}

AdMobProvider::~AdMobProvider() {
  *_alive = false;
  cancelPendingInitialization();
}

QCoro::Task<> AdMobProvider::initialize() {
  if (_initialized) co_return;
  SharedResult<std::exception_ptr> pending;
  if (_pendingInit) {
    pending = *_pendingInit;
  } else {
    // Stored before the start runs: an SDK that answers at once clears the slot again, and storing
    // it afterwards would leave a finished result behind.
    _pendingInit = pending;
    runSdkInitialization(this, _alive, _sdk, pending, ++_attempt);
  }
  // A null error also covers an SDK that is not ready and a cancelled wait, so callers must check
  // initialized().
  if (std::exception_ptr error = co_await pending) std::rethrow_exception(error);
}

QCoro::Task<> AdMobProvider::runSdkInitialization(AdMobProvider* self, std::shared_ptr<bool> alive,
                                                  std::shared_ptr<AdNetworkSdk> sdk,
                                                  SharedResult<std::exception_ptr> pending,
                                                  int attempt) {
  std::exception_ptr error;
  bool ready = false;
  try {
    ready = co_await sdk->initialize();
  } catch (...) {
    error = std::current_exception();
  }
  if (*alive) {
    if (ready) self->_initialized = true;
    // If start 1 was cancelled and start 2 is running, start 1 arrives here with attempt 1 against
    // 2 and must leave the newer wait alone.
    if (self->_attempt == attempt) self->_pendingInit.reset();
  }
  pending.complete(error);
}

void AdMobProvider::cancelPendingInitialization() {
  if (!_pendingInit) return;
  SharedResult<std::exception_ptr> pending = *_pendingInit;
  // Emptied before completing, because a released waiter may call initialize() again at once.
  _pendingInit.reset();
  pending.complete(nullptr);
}

QCoro::Task<bool> AdMobProvider::reward(QString userId) {
  if (!_initialized) co_return false;

  auto request = std::make_shared<Request>();
  request->clock = &_clock;
  request->userId = userId;
  // The request owns the timer, so a strong pointer in its callback would keep both alive in a
  // cycle.
  std::weak_ptr<Request> weak = request;
  request->timer = _clock.startTimer(kRequestLimit, [weak] {
    if (auto live = weak.lock()) {
      live->timedOut = true;
      live->result.complete(false);
    }
  });

  // Named first, then awaited: see platform/co_await_temporaries.h.
  AdNetworkSdk::Loaded loaded = [request](std::shared_ptr<RewardedAd> ad) {
    onLoaded(request, std::move(ad));
  };
  AdNetworkSdk::LoadFailed failed = [request](const QString&) {
    request->timer->cancel();
    request->result.complete(false);
  };
  const QString adUnit = AppConfig::rewarded();
  auto sdk = _sdk;
  co_await sdk->loadRewardedAd(adUnit, std::move(loaded), std::move(failed));
  SharedResult<bool> result = request->result;
  co_return co_await result;
}

QCoro::Task<> AdMobProvider::onLoaded(std::shared_ptr<Request> request,
                                      std::shared_ptr<RewardedAd> ad) {
  if (request->timedOut) {
    ad->dispose();
    co_return;
  }

  SharedResult<bool> verified;
  auto limit =
      request->clock->startTimer(kVerificationLimit, [verified] { completeSoon(verified, false); });
  // Not awaited directly: options that never come back would hold this coroutine beyond the limit.
  // An ad loaded at 2 s is given up at 7 s.
  verify(ad, request->userId, verified);
  const bool ok = co_await verified;
  limit->cancel();
  if (!ok) {
    request->timer->cancel();
    ad->dispose();
    request->result.complete(false);
    co_return;
  }
  // The request's own limit ran out while the options were being set.
  if (request->timedOut) {
    // Loaded at 9 s and verified at 12 s, the ad comes after false was given at 10 s, so it is
    // released unshown.
    ad->dispose();
    co_return;
  }
  // From here the player decides how long it takes.
  request->timer->cancel();

  ad->setFullScreenContentCallbacks(
      // Disposing may destroy these very callbacks, so they work on their own copy.
      [request](RewardedAd& shown) {
        std::shared_ptr<Request> live = request;
        shown.dispose();
        live->result.complete(live->earned);
      },
      [request](RewardedAd& shown, const QString&) {
        std::shared_ptr<Request> live = request;
        shown.dispose();
        live->result.complete(false);
      });
  // Earning only sets the flag; the result waits until the video is dismissed.
  ad->show([request] { request->earned = true; });
}

QCoro::Task<> AdMobProvider::verify(std::shared_ptr<RewardedAd> ad, QString userId,
                                    SharedResult<bool> verified) {
  try {
    const QString customData = QStringLiteral("aurora");
    co_await ad->setServerSideVerificationOptions(userId, customData);
    verified.complete(true);
  } catch (...) {
    verified.complete(false);
  }
}

}  // namespace ludo

#pragma once

#include "monetization/ad_network_sdk.h"
#include "platform/clock.h"
#include "platform/shared_result.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace ludo {

// Wraps the ad network: loads a rewarded video, attaches the verification data, shows it and
// reports whether the reward was earned, within fixed time limits.
class AdMobProvider {
 public:
  static constexpr std::chrono::milliseconds kRequestLimit{10'000};
  static constexpr std::chrono::milliseconds kVerificationLimit{5'000};

  AdMobProvider(std::shared_ptr<AdNetworkSdk> sdk, Clock& clock);
  ~AdMobProvider();

  bool initialized() const { return _initialized; }
  bool hasPendingInitialization() const { return _pendingInit.has_value(); }

  // Starts the SDK; while it runs, cancelPendingInitialization() releases the waiters.
  QCoro::Task<> initialize();
  // True only when a video was shown and its reward earned.
  QCoro::Task<bool> reward(QString userId);
  void cancelPendingInitialization();

 private:
  struct Request;
  static QCoro::Task<> runSdkInitialization(AdMobProvider* self, std::shared_ptr<bool> alive,
                                            std::shared_ptr<AdNetworkSdk> sdk,
                                            SharedResult<std::exception_ptr> pending, int attempt);
  static QCoro::Task<> onLoaded(std::shared_ptr<Request> request, std::shared_ptr<RewardedAd> ad);
  static QCoro::Task<> verify(std::shared_ptr<RewardedAd> ad, QString userId,
                              SharedResult<bool> verified);

  std::shared_ptr<AdNetworkSdk> _sdk;
  Clock& _clock;
  bool _initialized = false;
  std::optional<SharedResult<std::exception_ptr>> _pendingInit;
  int _attempt = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ludo

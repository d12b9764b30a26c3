#pragma once

#include "monetization/rewarded_ad.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace ludo {

// The ad network's SDK as the game uses it: start it, load rewarded videos.
class AdNetworkSdk {
 public:
  using Loaded = std::function<void(std::shared_ptr<RewardedAd> ad)>;
  using LoadFailed = std::function<void(const QString& error)>;

  virtual ~AdNetworkSdk() = default;

  // Completes with whether the SDK is ready to serve ads.
  virtual QCoro::Task<bool> initialize() = 0;
  // Places a request for `adUnitId`; completes once it is placed, the outcome arrives
  // through one of the callbacks.
  virtual QCoro::Task<> loadRewardedAd(QString adUnitId, Loaded onLoaded, LoadFailed onFailed) = 0;

  // The SDK of this build: no ad network answers on the desktop, so it never becomes ready.
  static std::shared_ptr<AdNetworkSdk> desktop();
};

}  // namespace ludo

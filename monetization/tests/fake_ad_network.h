#pragma once

#include "monetization/ad_network_sdk.h"
#include "platform/clock.h"
#include "platform/shared_result.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ludo::testing {

// A rewarded ad whose verification step finishes when the test says so.
class FakeRewardedAd : public RewardedAd {
 public:
  QCoro::Task<> setServerSideVerificationOptions(QString userId, QString customData) override {
    verifiedUserId = userId;
    verifiedData = customData;
    SharedResult<bool> done = verification;
    if (!co_await done) throw std::runtime_error("verification refused");
  }
  void setFullScreenContentCallbacks(Dismissed dismissed, FailedToShow failed) override {
    onDismissed = std::move(dismissed);
    onFailedToShow = std::move(failed);
  }
  void show(std::function<void()> earned) override {
    ++shown;
    onEarned = std::move(earned);
  }
  void dispose() override {
    ++disposed;
    onDismissed = {};
    onFailedToShow = {};
    onEarned = {};
  }

  void dismiss() {
    if (onDismissed) onDismissed(*this);
  }
  void failToShow() {
    if (onFailedToShow) onFailedToShow(*this, "broken");
  }

  SharedResult<bool> verification;
  QString verifiedUserId;
  QString verifiedData;
  int shown = 0;
  int disposed = 0;
  Dismissed onDismissed;
  FailedToShow onFailedToShow;
  std::function<void()> onEarned;
};

// An SDK whose start and loads are answered by the test.
class FakeAdNetwork : public AdNetworkSdk {
 public:
  QCoro::Task<bool> initialize() override {
    ++initCalls;
    SharedResult<bool> started = start;
    co_return co_await started;
  }
  QCoro::Task<> loadRewardedAd(QString adUnitId, Loaded loaded, LoadFailed failed) override {
    loadedUnits.push_back(adUnitId);
    onLoaded = std::move(loaded);
    onLoadFailed = std::move(failed);
    co_return;
  }

  // Delivers a new ad to the last request.
  std::shared_ptr<FakeRewardedAd> deliver() {
    auto ad = std::make_shared<FakeRewardedAd>();
    ads.push_back(ad);
    onLoaded(ad);
    return ad;
  }

  SharedResult<bool> start;
  int initCalls = 0;
  std::vector<QString> loadedUnits;
  Loaded onLoaded;
  LoadFailed onLoadFailed;
  std::vector<std::shared_ptr<FakeRewardedAd>> ads;
};

// Runs `task` and keeps its result where the test can read it.
template <class T>
QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T>& out) {
  out = co_await task;
}

}  // namespace ludo::testing

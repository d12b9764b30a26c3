/*
 * Stands in for an ad network where there is none: the start ends as not ready, and a load fails
 * before its task completes.
 */
#include "monetization/ad_network_sdk.h"

namespace ludo {

namespace {

class DesktopAdNetworkSdk : public AdNetworkSdk {
 public:
  QCoro::Task<bool> initialize() override { co_return false; }

  QCoro::Task<> loadRewardedAd(QString, Loaded, LoadFailed onFailed) override {
    onFailed(QStringLiteral("No ad network on the desktop."));
    co_return;
  }
};

}  // namespace

std::shared_ptr<AdNetworkSdk> AdNetworkSdk::desktop() {
  return std::make_shared<DesktopAdNetworkSdk>();
}

}  // namespace ludo

#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace ludo {

// One loaded rewarded video of the ad network. Its callbacks arrive on the UI thread.
class RewardedAd {
 public:
  using Dismissed = std::function<void(RewardedAd& ad)>;
  using FailedToShow = std::function<void(RewardedAd& ad, const QString& error)>;

  virtual ~RewardedAd() = default;

  // Data the network hands to the game's server when the reward is granted.
  virtual QCoro::Task<> setServerSideVerificationOptions(QString userId, QString customData) = 0;
  virtual void setFullScreenContentCallbacks(Dismissed onDismissed,
                                             FailedToShow onFailedToShow) = 0;
  virtual void show(std::function<void()> onUserEarnedReward) = 0;
  // Releases the ad; no callback follows.
  virtual void dispose() = 0;
};

}  // namespace ludo

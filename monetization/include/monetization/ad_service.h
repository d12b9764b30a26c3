#pragma once

#include "monetization/ad_mob_provider.h"
#include "platform/shared_result.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace ludo {

class PreferenceStore;

// The app's one gateway to the ad network: runs rewarded-video requests one at a time and
// starts the network only while a game screen is open or a video is being requested.
class AdService : public QObject {
  Q_OBJECT

 public:
  // `provider` defaults to the provider over this build's SDK and the system clock.
  explicit AdService(std::shared_ptr<PreferenceStore> prefs,
                     std::shared_ptr<AdMobProvider> provider = nullptr, QObject* parent = nullptr);
  ~AdService() override;

  AdMobProvider& provider() const { return *_provider; }
  bool showing() const { return _showing; }
  bool gameplayActive() const { return _gameplayActive; }
  bool rewardActive() const { return _rewardActive; }
  bool hasInitFuture() const { return _initFuture.has_value(); }

  // True only when a rewarded video was shown and its reward earned; never throws.
  QCoro::Task<bool> reward(QString userId);
  // Shares one running attempt among all callers; passes on a failure of that attempt.
  QCoro::Task<> initialize();
  // A game screen opened: the network may start. The result is that of initialize().
  QCoro::Task<> startGameplay();
  // A game screen closed: release waiters of the SDK start unless a video is being requested.
  void stopGameplay();

 private:
  QCoro::Task<> _initialize();
  static QCoro::Task<> runAttempt(AdService* self, std::shared_ptr<bool> alive,
                                  SharedResult<std::exception_ptr> result, int attempt);

  std::shared_ptr<PreferenceStore> _prefs;
  std::shared_ptr<AdMobProvider> _provider;
  bool _showing = false;
  bool _gameplayActive = false;
  bool _rewardActive = false;
  std::optional<SharedResult<std::exception_ptr>> _initFuture;
  int _attempt = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ludo

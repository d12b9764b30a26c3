#include "startup/splash_gate_state.h"

#include "theme/app_assets.h"
#include "theme/asset_image.h"
#include "theme/backdrop_picture.h"

#include <QFutureWatcher>

#include <algorithm>

namespace ludo {

SplashGateState::SplashGateState(QObject* parent) : SplashGateState(Clock::system(), parent) {}

SplashGateState::SplashGateState(Clock& clock, QObject* parent) : QObject(parent) {
  _loading.setStartValue(0.0);
  _loading.setEndValue(1.0);
  _loading.setDuration(kCycleMs);
  _loading.setLoopCount(-1);
  connect(&_loading, &QVariantAnimation::valueChanged, this, &SplashGateState::loadingValueChanged);
  connect(&_loading, &QAbstractAnimation::stateChanged, this,
          &SplashGateState::loadingRunningChanged);
  _loading.start();
  _timer = clock.startTimer(kRebuildAfter, [this] { requestRebuild(); });
}

SplashGateState::~SplashGateState() {
  if (_timer) _timer->cancel();
  _loading.stop();
}

void SplashGateState::setReady(bool ready) {
  if (ready == _ready) return;
  _ready = ready;
  // A ready gate shows its child only; the dots have nothing left to draw.
  if (_ready) _loading.stop();
  emit readyChanged();
}

void SplashGateState::setMessage(const QString& message) {
  if (message == _message) return;
  _message = message;
  emit messageChanged();
}

QString SplashGateState::shownMessage() const {
  return _message.isEmpty() ? QString::fromUtf8(kPreparing) : _message;
}

void SplashGateState::prefetchPictures() {
  AssetImage::prefetch(QString::fromUtf8(kLogo));
  const QString background = AppAssets::path(QString::fromUtf8(kBackground));
  // The game screen's brown picture follows on the same worker, so the first match shows it at
  // once rather than its plain base colour while it is made.
  BackdropPicture::prefetch(background, false).then([background](const QImage&) {
    BackdropPicture::prefetch(background, true);
  });
}

void SplashGateState::dependenciesReady() {
  if (_precached) return;
  _precached = true;
  emit precachedChanged();
  // Usually under way since the app's entry; a picture that fails to load is drawn as nothing.
  QList<QFuture<QImage>> pictures{
      AssetImage::prefetch(QString::fromUtf8(kLogo)),
      BackdropPicture::prefetch(AppAssets::path(QString::fromUtf8(kBackground)), false)};
  if (std::all_of(pictures.begin(), pictures.end(), [](auto& f) { return f.isFinished(); })) {
    requestRebuild();
    return;
  }
  // The watcher is this state's child: a splash removed before the pictures are in never hears.
  auto* both = new QFutureWatcher<QList<QFuture<QImage>>>(this);
  connect(both, &QFutureWatcherBase::finished, this, [this, both] {
    both->deleteLater();
    requestRebuild();
  });
  both->setFuture(QtFuture::whenAll(pictures.begin(), pictures.end()));
}

void SplashGateState::requestRebuild() {
  ++_rebuilds;
  emit rebuild();
}

}  // namespace ludo

#pragma once

#include "platform/clock.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantAnimation>

#include <memory>

namespace ludo {

// The state behind a SplashGate: the repeating dot animation, the message line and the
// precache of the two pictures that the splash and the home screen share.
class SplashGateState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool ready READ ready WRITE setReady NOTIFY readyChanged)
  Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
  Q_PROPERTY(QString shownMessage READ shownMessage NOTIFY messageChanged)
  Q_PROPERTY(double loadingValue READ loadingValue NOTIFY loadingValueChanged)
  Q_PROPERTY(bool loadingRunning READ loadingRunning NOTIFY loadingRunningChanged)
  Q_PROPERTY(bool precached READ precached NOTIFY precachedChanged)

 public:
  static constexpr int kCycleMs = 1600;
  static constexpr std::chrono::milliseconds kRebuildAfter{1000};
  static constexpr const char* kPreparing = "Preparing your game…";
  static constexpr const char* kLogo = "assets/images/logo.png";
  static constexpr const char* kBackground = "assets/images/playful_background.png";

  explicit SplashGateState(QObject* parent = nullptr);
  SplashGateState(Clock& clock, QObject* parent);
  ~SplashGateState() override;

  bool ready() const { return _ready; }
  void setReady(bool ready);
  QString message() const { return _message; }
  void setMessage(const QString& message);
  // The message line: the given message, else the preparing text; never empty.
  QString shownMessage() const;

  double loadingValue() const { return _loading.currentValue().toDouble(); }
  bool loadingRunning() const { return _loading.state() == QAbstractAnimation::Running; }
  QVariantAnimation& loading() { return _loading; }

  bool precached() const { return _precached; }
  int rebuilds() const { return _rebuilds; }

  // Starts decoding the logo and the backdrop (then the game screen's backdrop) on worker
  // threads, so that the decode overlaps loading fonts and QML; no frame waits for them. The
  // app's entry calls it first thing.
  static void prefetchPictures();
  // The first time the splash's surroundings are there: puts the logo and the backdrop into
  // the picture caches that the splash and the home screen draw from, then, once both are
  // in, rebuilds.
  Q_INVOKABLE void dependenciesReady();

 signals:
  void readyChanged();
  void messageChanged();
  void loadingValueChanged();
  void loadingRunningChanged();
  void precachedChanged();
  // The splash should draw again (its timer ran out, or the pictures are in).
  void rebuild();

 private:
  void requestRebuild();

  QVariantAnimation _loading;
  std::unique_ptr<OneShotTimer> _timer;
  bool _ready = false;
  QString _message;
  bool _precached = false;
  int _rebuilds = 0;
};

}  // namespace ludo

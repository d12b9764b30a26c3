#include "platform/clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace ludo {

namespace {

class QtOneShotTimer : public OneShotTimer {
 public:
  QtOneShotTimer(std::chrono::milliseconds delay, std::function<void()> callback) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&_timer, &QTimer::timeout, [callback = std::move(callback)] { callback(); });
    _timer.start(delay);
  }
  void cancel() override { _timer.stop(); }
  bool isActive() const override { return _timer.isActive(); }

 private:
  QTimer _timer;
};

class SystemClock : public Clock {
 public:
  SystemClock() { _monotonic.start(); }

  QCoro::Task<> sleep(std::chrono::milliseconds delay) override { co_await QCoro::sleepFor(delay); }

  std::unique_ptr<OneShotTimer> startTimer(std::chrono::milliseconds delay,
                                           std::function<void()> callback) override {
    return std::make_unique<QtOneShotTimer>(delay, std::move(callback));
  }

  std::int64_t monotonicMs() const override { return _monotonic.elapsed(); }

  // The wall clock in whole microseconds. Ids are made from it, so a reading never repeats or
  // goes back: when the wall clock is set back, or two readings fall in one microsecond, the
  // next reading is one microsecond after the last one given out.
  std::int64_t epochMicros() const override {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::int64_t last = _lastEpochMicros.load();
    std::int64_t next = std::max(now, last + 1);
    while (!_lastEpochMicros.compare_exchange_weak(last, next)) next = std::max(now, last + 1);
    return next;
  }

 private:
  QElapsedTimer _monotonic;
  mutable std::atomic<std::int64_t> _lastEpochMicros{0};
};

}  // namespace

Clock& Clock::system() {
  static SystemClock clock;
  return clock;
}

void Stopwatch::start() {
  if (!isRunning()) _startedAt = _clock->monotonicMs();
}

void Stopwatch::stop() {
  if (!isRunning()) return;
  _accumulatedMs += _clock->monotonicMs() - _startedAt;
  _startedAt = -1;
}

void Stopwatch::reset() {
  _accumulatedMs = 0;
  if (isRunning()) _startedAt = _clock->monotonicMs();
}

std::int64_t Stopwatch::elapsedMs() const {
  return _accumulatedMs + (isRunning() ? _clock->monotonicMs() - _startedAt : 0);
}

}  // namespace ludo

#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace ludo {

// A pending one-shot timer; destroying the handle or calling cancel() stops it.
class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

// Where the game's waits, timers and clocks come from. The game uses the system clock; tests
// use ManualClock and move time forward by hand, so no test sleeps through real pauses.
class Clock {
 public:
  virtual ~Clock() = default;

  // Completes after `delay`. Callers must not touch their own object after the wait without
  // checking that it still exists.
  virtual QCoro::Task<> sleep(std::chrono::milliseconds delay) = 0;

  // Calls `callback` once after `delay` unless the returned handle is cancelled or destroyed.
  virtual std::unique_ptr<OneShotTimer> startTimer(std::chrono::milliseconds delay,
                                                   std::function<void()> callback) = 0;

  // Monotonic milliseconds, for stopwatches.
  virtual std::int64_t monotonicMs() const = 0;

  // Wall-clock microseconds since the Unix epoch; every reading is later than the one before,
  // so readings serve as ids and keep their order.
  virtual std::int64_t epochMicros() const = 0;

  // The real clock, backed by Qt's timers.
  static Clock& system();
};

// Play time of a running clock: starts, stops, resets; reads while running.
class Stopwatch {
 public:
  explicit Stopwatch(const Clock& clock) : _clock(&clock) {}

  void start();
  void stop();
  void reset();
  bool isRunning() const { return _startedAt >= 0; }
  std::int64_t elapsedMs() const;

 private:
  const Clock* _clock;
  std::int64_t _accumulatedMs = 0;
  std::int64_t _startedAt = -1;
};

}  // namespace ludo

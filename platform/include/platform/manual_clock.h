#pragma once

#include <coroutine>
#include <map>
#include <memory>

#include "platform/clock.h"

namespace ludo {

// A clock for tests: time stands still until advance() moves it, which resumes sleepers and
// fires timers in deadline order (ties in the order they were armed).
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t epochMicros = 1'700'000'000'000'000);
  ~ManualClock() override;

  QCoro::Task<> sleep(std::chrono::milliseconds delay) override;
  std::unique_ptr<OneShotTimer> startTimer(std::chrono::milliseconds delay,
                                           std::function<void()> callback) override;
  std::int64_t monotonicMs() const override { return _nowMs; }
  std::int64_t epochMicros() const override { return _epochMicros + _nowMs * 1000; }

  // Moves time forward by `delay`, running everything that falls due on the way, and lets
  // Qt deliver the events those steps posted.
  void advance(std::chrono::milliseconds delay);
  // Advances until nothing is pending any more, or `limit` has passed.
  void runUntilIdle(std::chrono::milliseconds limit = std::chrono::minutes(10));

  std::size_t pendingCount() const { return _pending.size(); }

 private:
  struct Due;
  class Timer;
  struct Awaiter;

  std::uint64_t schedule(std::int64_t delayMs, std::function<void()> action);
  void unschedule(std::uint64_t id);

  std::int64_t _nowMs = 0;
  std::int64_t _epochMicros;
  std::uint64_t _nextId = 0;
  // (deadline, arming order) -> what to run.
  std::map<std::pair<std::int64_t, std::uint64_t>, std::function<void()>> _pending;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace ludo

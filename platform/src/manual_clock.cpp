/*
 * Keeps timers and sleeping coroutines in one ordered map and runs them only while advance() moves
 * the time. startTimer() and sleep() both go through schedule(); a timer also keeps the id it
 * returns, so that cancel() can take its entry out. Actions may themselves arm or cancel entries.
 */
#include "platform/manual_clock.h"

#include <QCoreApplication>

namespace ludo {

class ManualClock::Timer : public OneShotTimer {
 public:
  Timer(ManualClock& clock, std::int64_t delayMs, std::function<void()> callback)
      : _clock(&clock), _alive(clock._alive), _fired(std::make_shared<bool>(false)) {
    // The action owns a share of the flag and uses no member of the timer, so the callback may
    // destroy the Timer. The flag is set first, so isActive() is already false inside the
    // callback.
    _id = clock.schedule(delayMs, [fired = _fired, callback = std::move(callback)] {
      *fired = true;
      callback();
    });
  }
  ~Timer() override { cancel(); }

  void cancel() override {
    // Once _alive has expired the clock is gone and _clock must not be followed.
    if (!*_fired && !_alive.expired()) _clock->unschedule(_id);
    *_fired = true;
  }
  bool isActive() const override { return !*_fired && !_alive.expired(); }

 private:
  ManualClock* _clock;
  std::weak_ptr<bool> _alive;
  std::shared_ptr<bool> _fired;
  std::uint64_t _id = 0;
};

struct ManualClock::Awaiter {
  ManualClock* clock;
  std::int64_t delayMs;

  // Even a zero delay suspends; the sleeper resumes from advance().
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    clock->schedule(delayMs, [handle] { handle.resume(); });
  }
  void await_resume() const noexcept {}
};

ManualClock::ManualClock(std::int64_t epochMicros) : _epochMicros(epochMicros) {}

// Sleepers still pending are never resumed: their coroutines simply never finish.
ManualClock::~ManualClock() = default;

QCoro::Task<> ManualClock::sleep(std::chrono::milliseconds delay) {
  co_await Awaiter{this, delay.count()};
}

std::unique_ptr<OneShotTimer> ManualClock::startTimer(std::chrono::milliseconds delay,
                                                      std::function<void()> callback) {
  return std::make_unique<Timer>(*this, delay.count(), std::move(callback));
}

std::uint64_t ManualClock::schedule(std::int64_t delayMs, std::function<void()> action) {
  const std::uint64_t id = _nextId++;
  // A negative delay counts as zero. At time 100, two delays of 50 with ids 3 and 4 give (150, 3)
  // and (150, 4), so the first armed runs first.
  _pending.emplace(std::make_pair(_nowMs + std::max<std::int64_t>(delayMs, 0), id),
                   std::move(action));
  return id;
}

void ManualClock::unschedule(std::uint64_t id) {
  for (auto it = _pending.begin(); it != _pending.end(); ++it) {
    if (it->first.second == id) {
      _pending.erase(it);
      return;
    }
  }
}

void ManualClock::advance(std::chrono::milliseconds delay) {
  const std::int64_t target = _nowMs + delay.count();
  QCoreApplication::sendPostedEvents();
  while (!_pending.empty() && _pending.begin()->first.first <= target) {
    auto next = _pending.begin();
    _nowMs = next->first.first;
    // Taken out of the map before it runs, since the action may change the map. What it arms
    // within `target` still runs in this loop.
    std::function<void()> action = std::move(next->second);
    _pending.erase(next);
    action();
    QCoreApplication::sendPostedEvents();
  }
  _nowMs = target;
}

void ManualClock::runUntilIdle(std::chrono::milliseconds limit) {
  const std::int64_t end = _nowMs + limit.count();
  QCoreApplication::sendPostedEvents();
  while (!_pending.empty() && _pending.begin()->first.first <= end) {
    // Steps to the next deadline, so time stops at the last one run rather than at `end`.
    advance(std::chrono::milliseconds(_pending.begin()->first.first - _nowMs));
  }
}

}  // namespace ludo

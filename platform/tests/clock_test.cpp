/*
 * Tests a manual clock that moves when a test advances it, a stopwatch reading that clock, and the
 * system clock in real time. The ordering tests log events as they run, some with the clock's
 * reading, so one comparison can check both order and moment. The sleep and timer test on the
 * system clock has to pump a Qt event loop until its sleep ends.
 */
#include "platform/clock.h"
#include "platform/manual_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <string>
#include <vector>

namespace ludo {
namespace {

using namespace std::chrono_literals;

// A QCoro task starts running when called and goes on after its handle is dropped, so callers
// ignore the result. The clock and log are held by reference and must outlive the sleep; the name
// is copied into the coroutine.
QCoro::Task<> sleeper(Clock& clock, std::chrono::milliseconds delay, std::string name,
                      std::vector<std::string>& log) {
  co_await clock.sleep(delay);
  log.push_back(name + "@" + std::to_string(clock.monotonicMs()));
}

TEST(ManualClockTest, RunsSleepersAndTimersInDeadlineOrder) {
  ManualClock clock;
  std::vector<std::string> log;
  sleeper(clock, 660ms, "roll", log);
  auto timer = clock.startTimer(
      375ms, [&] { log.push_back("auto@" + std::to_string(clock.monotonicMs())); });
  sleeper(clock, 150ms, "hop", log);

  // Work due at 150 and 375 runs and sees its own deadline on the clock, not 400. The sleep due at
  // 660 stays pending until the next advance.
  clock.advance(400ms);
  EXPECT_EQ(log, (std::vector<std::string>{"hop@150", "auto@375"}));
  EXPECT_FALSE(timer->isActive());

  clock.advance(260ms);
  EXPECT_EQ(log.back(), "roll@660");
  EXPECT_EQ(clock.monotonicMs(), 660);
}

TEST(ManualClockTest, CancelledOrDroppedTimerNeverFires) {
  ManualClock clock;
  int fired = 0;
  auto cancelled = clock.startTimer(10ms, [&] { ++fired; });
  cancelled->cancel();
  clock.startTimer(10ms, [&] { ++fired; });  // handle dropped at once
  clock.advance(1s);
  EXPECT_EQ(fired, 0);
  // Both timers must also leave the queue, not just stay silent.
  EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(ManualClockTest, WorkArmedWhileRunningJoinsTheSameAdvance) {
  ManualClock clock;
  std::vector<std::string> log;
  std::unique_ptr<OneShotTimer> second;
  auto first = clock.startTimer(100ms, [&] {
    log.push_back("first");
    second = clock.startTimer(100ms, [&] { log.push_back("second"); });
  });
  // The second timer is armed at 100 and so falls due at 200, inside the 250 being advanced.
  clock.advance(250ms);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(StopwatchTest, CountsOnlyWhileRunning) {
  ManualClock clock;
  Stopwatch watch(clock);
  clock.advance(100ms);
  EXPECT_EQ(watch.elapsedMs(), 0);
  watch.start();
  clock.advance(250ms);
  watch.start();  // a running stopwatch keeps running
  clock.advance(50ms);
  watch.stop();
  clock.advance(1000ms);
  // 250 + 50: the 100 before the start and the 1000 after the stop do not count.
  EXPECT_EQ(watch.elapsedMs(), 300);
  watch.reset();
  EXPECT_EQ(watch.elapsedMs(), 0);
  EXPECT_FALSE(watch.isRunning());
}

TEST(SystemClockTest, SleepAndTimerComplete) {
  int argc = 0;
  QCoreApplication app(argc, nullptr);
  Clock& clock = Clock::system();
  std::vector<std::string> log;
  bool fired = false;
  auto timer = clock.startTimer(5ms, [&] { fired = true; });
  // Read before the sleep is armed, to the microsecond: whole milliseconds read after arming
  // lose up to two of them.
  const auto started = std::chrono::steady_clock::now();
  sleeper(clock, 20ms, "slept", log);
  // The two-second bound keeps a sleep that never ends from hanging the test; the size check below
  // then fails.
  while (log.empty() && std::chrono::steady_clock::now() - started < 2s) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  EXPECT_TRUE(fired);
  ASSERT_EQ(log.size(), 1u);
  // The sleep runs on a coarse timer, which may fire up to 5 % of its interval early.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 19ms);
  EXPECT_GT(clock.epochMicros(), 1'600'000'000'000'000);
}

TEST(SystemClockTest, EpochMicrosIsTheWallClockAndNeverRepeats) {
  const Clock& clock = Clock::system();
  const auto wallMicros = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t before = wallMicros();
  std::int64_t last = clock.epochMicros();
  EXPECT_GE(last, before);
  // Far more readings than microseconds pass: each must still be later than the last.
  for (int reading = 0; reading < 100'000; ++reading) {
    const std::int64_t next = clock.epochMicros();
    ASSERT_GT(next, last) << "reading " << reading;
    last = next;
  }
  const std::int64_t after = wallMicros();
  // Readings forced to differ can run ahead of the wall clock, so up to one second of lead is
  // accepted.
  EXPECT_LE(clock.epochMicros() - after, 1'000'000) << "drifted away from the wall clock";
}

}  // namespace
}  // namespace ludo

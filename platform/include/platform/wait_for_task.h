#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace ludo {

// Runs an event loop until `task` completes and gives its result or rethrows its exception;
// throws std::runtime_error after `timeout`. For tests and tools: QCoro 0.8's own waitFor never
// returns when the task throws.
template <class T>
T waitForTask(QCoro::Task<T>&& task, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  QEventLoop loop;
  bool finished = false;
  std::exception_ptr error;
  using Slot = std::conditional_t<std::is_void_v<T>, bool, T>;
  std::optional<Slot> result;
  auto run = [&](QCoro::Task<T> inner) -> QCoro::Task<> {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await inner;
        result = true;
      } else {
        result = co_await inner;
      }
    } catch (...) {
      error = std::current_exception();
    }
    finished = true;
    loop.quit();
  };
  QCoro::Task<> runner = run(std::move(task));
  if (!finished) {
    QTimer::singleShot(timeout, &loop, [&loop] { loop.quit(); });
    loop.exec();
  }
  if (!finished) throw std::runtime_error("The task did not finish in time.");
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

}  // namespace ludo

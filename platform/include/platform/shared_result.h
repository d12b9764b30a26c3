#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace ludo {

// A result that many coroutines may await, before or after it is completed; copies share it.
// Waiters resume inside complete(), in the order in which they started waiting.
template <class T = std::monostate>
class SharedResult {
 public:
  SharedResult() : _state(std::make_shared<State>()) {}

  static SharedResult ready(T value = T{}) {
    SharedResult result;
    result.complete(std::move(value));
    return result;
  }

  bool isReady() const { return _state->value.has_value(); }

  // Completing twice keeps the first value.
  void complete(T value = T{}) {
    auto state = _state;  // a resumed waiter may drop the last other copy
    if (state->value) return;
    state->value = std::move(value);
    auto waiters = std::exchange(state->waiters, {});
    for (auto waiter : waiters) waiter.resume();
  }

  auto operator co_await() const noexcept {
    struct Awaiter {
      std::shared_ptr<State> state;
      bool await_ready() const noexcept { return state->value.has_value(); }
      void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
      T await_resume() const { return *state->value; }
    };
    return Awaiter{_state};
  }

 private:
  struct State {
    std::optional<T> value;
    std::vector<std::coroutine_handle<>> waiters;
  };
  std::shared_ptr<State> _state;
};

}  // namespace ludo

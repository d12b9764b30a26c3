#pragma once

#include <QCoro/QCoroTask>

#include <memory>
#include <utility>

namespace ludo {

// Lets `task` run to its end with nobody waiting for it, keeping `owner` (the object whose
// coroutine it is) alive until then. A failure of the task is dropped.
template <class Owner, class T>
QCoro::Task<> keepUntilDone([[maybe_unused]] std::shared_ptr<Owner> owner, QCoro::Task<T> task) {
  co_await std::move(task);
}

}  // namespace ludo

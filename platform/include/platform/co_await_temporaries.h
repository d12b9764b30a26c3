#pragma once

// Why our coroutines name what they await.
//
// GCC 12, Debian 12's compiler, mishandles temporaries that live inside a co_await
// expression: a task returned by a call, a prvalue argument of that call, a lambda converted to
// a std::function parameter. Such a temporary may be destroyed twice, or before the awaited
// task has finished with it; the symptoms are crashes or sanitizer reports far from the await.
// So where an awaited call takes such values or must outlive its caller's temporaries, the
// coroutine starts the task on its own line, with its arguments as named locals where they are
// built on the spot, and then awaits the named task:
//
//   QCoro::Task<> saving = store->saveMatch(id, state, verified);
//   co_await std::move(saving);
//
// rather than `co_await store->saveMatch(id, state, verified);`. Sites that follow this carry a
// one-line pointer here.

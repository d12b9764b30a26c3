#include "rendering/canvas/pooled_render.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace ludo::canvas {

void renderOnPool(const std::function<void()>& paint) {
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool == nullptr || pool->contains(QThread::currentThread())) {
    paint();
    return;
  }
  QSemaphore done;
  auto task = [&paint, &done] {
    paint();
    done.release();
  };
  // A pool thread that has just finished the last paint may not be free yet: give it a moment.
  // A pool busy with other work gets no paint queued behind it; it is painted here instead.
  bool started = pool->tryStart(task);
  if (!started) {
    QThread::yieldCurrentThread();
    started = pool->tryStart(task);
  }
  if (!started) {
    paint();
    return;
  }
  done.acquire();
}

}  // namespace ludo::canvas

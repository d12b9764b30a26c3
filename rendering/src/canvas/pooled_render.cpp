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
  // A reserved thread runs the paint at once, even while the pool's own threads are all busy
  // (or still winding down from the last paint), instead of queueing behind them.
  QSemaphore done;
  pool->reserveThread();
  pool->startOnReservedThread([&paint, &done] {
    paint();
    done.release();
  });
  done.acquire();
}

}  // namespace ludo::canvas

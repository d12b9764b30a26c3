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
  const bool started = pool->tryStart([&paint, &done] {
    paint();
    done.release();
  });
  if (!started) {
    paint();
    return;
  }
  done.acquire();
}

}  // namespace ludo::canvas

#include "rendering/canvas/release_memory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ludo::canvas {

namespace {

// How long the pictures must stay as they are: a drag's steps come far quicker, and a walk of
// the heaps in the middle of one would take the allocator's locks from the frames.
constexpr int kAtRestMs = 400;

std::atomic<int> releases{0};

// Made on the application's thread, which owns it, and gone with the application.
QTimer* timer() {
  static QPointer<QTimer> timer;
  if (timer.isNull()) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setInterval(kAtRestMs);
    QObject::connect(timer, &QTimer::timeout, [] {
      // Off the GUI thread: the walk touches every free page.
      QThreadPool::globalInstance()->start([] {
        releaseFreedMemory();
        ++releases;
      });
    });
  }
  return timer;
}

void restartTimer() {
  timer()->start();
}

}  // namespace

void releaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void releaseFreedMemoryAtRest() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  if (QThread::currentThread() == app->thread()) {
    restartTimer();
  } else {
    QMetaObject::invokeMethod(app, &restartTimer, Qt::QueuedConnection);
  }
}

bool releaseAtRestPending() {
  return QCoreApplication::instance() != nullptr && timer()->isActive();
}

int releasesAtRest() {
  return releases.load();
}

}  // namespace ludo::canvas

#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace ludo {

// Decoded pictures kept for the run under a key. A picture may be made ahead on a worker thread
// so its decode overlaps other start-up work; a reader that comes first waits for that one
// instead of decoding it again. Only QImage crosses threads: it is safe to share once made.
class PictureCache {
 public:
  using Make = std::function<QImage()>;

  // The picture under `key`: kept, else awaited from a worker, else made on this thread.
  QImage picture(const QString& key, const Make& make) {
    QMutexLocker lock(&_mutex);
    auto found = _pictures.constFind(key);
    if (found != _pictures.constEnd()) {
      const QFuture<QImage> pending = *found;
      lock.unlock();
      return resultOf(pending);
    }
    QPromise<QImage> promise;
    promise.start();
    _pictures.insert(key, promise.future());
    lock.unlock();
    QImage made = make();
    promise.addResult(made);
    promise.finish();
    return made;
  }

  // Starts making the picture under `key` on a worker thread, unless it is kept or under way.
  QFuture<QImage> prefetch(const QString& key, Make make) {
    QMutexLocker lock(&_mutex);
    auto found = _pictures.constFind(key);
    if (found != _pictures.constEnd()) return *found;
    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    QFuture<QImage> future = promise->future();
    _pictures.insert(key, future);
    lock.unlock();
    // The global pool is drained before the application object goes, so no job outlives Qt.
    QThreadPool::globalInstance()->start([promise, make = std::move(make)] {
      promise->addResult(make());
      promise->finish();
    });
    return future;
  }

 private:
  // A maker that threw leaves its future cancelled with no result: drawn as no picture.
  static QImage resultOf(QFuture<QImage> future) {
    future.waitForFinished();
    return future.resultCount() > 0 ? future.result() : QImage();
  }

  QMutex _mutex;
  QHash<QString, QFuture<QImage>> _pictures;
};

}  // namespace ludo

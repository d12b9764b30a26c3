/*
 * Keeps images by key within a byte budget, dropping the least recently used first, with one mutex
 * held through each operation.
 */
#include "rendering/canvas/image_cache.h"

#include <QMutexLocker>

namespace ludo::canvas {

QImage ImageCache::find(const QByteArray& key) {
  QMutexLocker lock(&_mutex);
  const QImage* hit = _images.object(key);
  // Copied while the lock is held, as another thread's insert may delete the cached object.
  return hit ? *hit : QImage();
}

void ImageCache::keep(const QByteArray& key, const QImage& image) {
  QMutexLocker lock(&_mutex);
  // The cache owns this copy, and deletes it at once if it alone exceeds the budget.
  _images.insert(key, new QImage(image), image.sizeInBytes());
}

int ImageCache::count() {
  QMutexLocker lock(&_mutex);
  return int(_images.count());
}

qsizetype ImageCache::bytes() {
  QMutexLocker lock(&_mutex);
  return _images.totalCost();
}

void ImageCache::shrink(qsizetype bytes) {
  QMutexLocker lock(&_mutex);
  const qsizetype budget = _images.maxCost();
  // Lowering the limit evicts at once until the total fits; restoring it lets the cache grow
  // again.
  _images.setMaxCost(bytes);
  _images.setMaxCost(budget);
}

void ImageCache::clear() {
  QMutexLocker lock(&_mutex);
  _images.clear();
}

}  // namespace ludo::canvas

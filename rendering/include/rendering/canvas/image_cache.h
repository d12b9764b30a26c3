#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QMutex>

namespace ludo::canvas {

// Images kept by key up to a budget of bytes, the least used dropped first; safe to use from the
// GUI thread and the pool threads that paint caches at once.
class ImageCache {
 public:
  explicit ImageCache(qsizetype bytes) : _images(bytes) {}

  // The image kept under `key`, or a null image.
  QImage find(const QByteArray& key);
  void keep(const QByteArray& key, const QImage& image);
  int count();
  // The bytes of the images kept, never more than the budget.
  qsizetype bytes();
  void clear();
  // Lets go of the least used images until those kept take `bytes` at most; the budget stays.
  void shrink(qsizetype bytes);

 private:
  QMutex _mutex;
  QCache<QByteArray, QImage> _images;
};

}  // namespace ludo::canvas

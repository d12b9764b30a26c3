#include "rendering/canvas/sprite_cache.h"

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <cmath>

#include "rendering/canvas/device_image.h"
#include "rendering/canvas/pooled_render.h"

namespace ludo::canvas {

namespace {

QMutex spriteMutex;
QCache<QByteArray, QImage>& sprites() {
  static QCache<QByteArray, QImage> images(32 * 1024 * 1024);
  return images;
}

void append(QByteArray& key, double value) {
  const qint64 v = std::llround(value * 256);
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

void SpriteCache::draw(QPainter& painter, const QRectF& bounds, const QByteArray& key,
                       const std::function<void(QPainter&)>& paint) {
  const QTransform t = painter.deviceTransform();
  const bool quarterTurned = (std::abs(t.m12()) < 1e-9 && std::abs(t.m21()) < 1e-9) ||
                             (std::abs(t.m11()) < 1e-9 && std::abs(t.m22()) < 1e-9);
  if (!quarterTurned || t.type() > QTransform::TxRotate) {
    paint(painter);
    return;
  }
  const QRectF device = t.mapRect(bounds);
  const QPoint origin(int(std::floor(device.left())), int(std::floor(device.top())));
  const QSize size(int(std::ceil(device.right())) - origin.x(),
                   int(std::ceil(device.bottom())) - origin.y());
  if (size.isEmpty()) return;
  // The picture relative to the sprite's first whole pixel: the transform without its whole-
  // pixel part of the translation.
  const QTransform local = t * QTransform::fromTranslate(-origin.x(), -origin.y());
  QByteArray fullKey = key;
  append(fullKey, devicePixelRatio(painter));
  for (double v : {local.m11(), local.m12(), local.m21(), local.m22(), local.dx(), local.dy()}) {
    append(fullKey, v);
  }
  QImage sprite;
  {
    QMutexLocker lock(&spriteMutex);
    if (const QImage* hit = sprites().object(fullKey)) sprite = *hit;
  }
  if (sprite.isNull()) {
    sprite = QImage(size, QImage::Format_ARGB32_Premultiplied);
    const QPainter::RenderHints hints = painter.renderHints();
    renderOnPool([&] {
      sprite.fill(Qt::transparent);
      QPainter p(&sprite);
      p.setRenderHints(hints);
      p.setTransform(local);
      paint(p);
    });
    sprite.setDevicePixelRatio(devicePixelRatio(painter));
    QMutexLocker lock(&spriteMutex);
    sprites().insert(fullKey, new QImage(sprite), int(sprite.sizeInBytes()));
  }
  drawDeviceImage(painter, origin, sprite);
}

void SpriteCache::clear() {
  QMutexLocker lock(&spriteMutex);
  sprites().clear();
}

}  // namespace ludo::canvas

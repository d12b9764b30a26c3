#include "rendering/canvas/sprite_cache.h"

#include <QImage>
#include <QPainter>

#include <atomic>
#include <cmath>

#include "rendering/canvas/device_image.h"
#include "rendering/canvas/image_cache.h"
#include "rendering/canvas/pooled_render.h"

namespace ludo::canvas {

namespace {

std::atomic<bool> enabled{true};
ImageCache& sprites() {
  static ImageCache images(32 * 1024 * 1024);
  return images;
}

void append(QByteArray& key, double value) {
  const qint64 v = std::llround(value * 256);
  key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The quarter turns about the device origin that, undone, leave `t` scaling each axis by a
// positive factor; 0 when there is no such turn.
int turnsOf(const QTransform& t) {
  for (int q = 1; q < 4; ++q) {
    const QTransform u = t * QTransform().rotate(-90.0 * q);
    if (std::abs(u.m12()) < 1e-9 && std::abs(u.m21()) < 1e-9 && u.m11() > 0 && u.m22() > 0) {
      return q;
    }
  }
  return 0;
}

}  // namespace

void SpriteCache::draw(QPainter& painter, const QRectF& bounds, const QByteArray& key,
                       const std::function<void(QPainter&)>& paint) {
  const QTransform t = painter.deviceTransform();
  const bool quarterTurned = (std::abs(t.m12()) < 1e-9 && std::abs(t.m21()) < 1e-9) ||
                             (std::abs(t.m11()) < 1e-9 && std::abs(t.m22()) < 1e-9);
  if (!quarterTurned || t.type() > QTransform::TxRotate || !enabled.load()) {
    paint(painter);
    return;
  }
  // One picture under every quarter turn of the painter shares a key, one sprite per turn: a turn
  // about the device origin by whole quarters takes whole pixels to whole pixels, so a new turn
  // turns the pixels of another turn's sprite instead of drawing the picture again.
  const int turns = turnsOf(t);
  const QTransform unturned = turns == 0 ? t : t * QTransform().rotate(-90.0 * turns);
  const QRectF upright = unturned.mapRect(bounds);
  const QPoint uprightOrigin(int(std::floor(upright.left())), int(std::floor(upright.top())));
  const QSize uprightSize(int(std::ceil(upright.right())) - uprightOrigin.x(),
                          int(std::ceil(upright.bottom())) - uprightOrigin.y());
  if (uprightSize.isEmpty()) return;
  // The picture relative to the sprite's first whole pixel: the transform without its whole-
  // pixel part of the translation.
  const QTransform local =
      unturned * QTransform::fromTranslate(-uprightOrigin.x(), -uprightOrigin.y());
  const double dpr = devicePixelRatio(painter);
  QByteArray fullKey = key;
  append(fullKey, dpr);
  for (double v : {local.m11(), local.m12(), local.m21(), local.m22(), local.dx(), local.dy()}) {
    append(fullKey, v);
  }
  auto keyFor = [&fullKey](int quarters) { return fullKey + char('0' + quarters); };
  // Where the sprite of this turn lies in device pixels.
  const QRect at =
      QTransform().rotate(90.0 * turns).mapRect(QRectF(uprightOrigin, uprightSize)).toAlignedRect();
  QImage sprite = sprites().find(keyFor(turns));
  for (int other = 1; sprite.isNull() && other < 4; ++other) {
    const QImage turned = sprites().find(keyFor((turns + other) % 4));
    if (turned.isNull()) continue;
    sprite = turned.transformed(QTransform().rotate(-90.0 * other));
    sprite.setDevicePixelRatio(dpr);
    sprites().keep(keyFor(turns), sprite);
  }
  if (sprite.isNull()) {
    sprite = QImage(at.size(), QImage::Format_ARGB32_Premultiplied);
    const QPainter::RenderHints hints = painter.renderHints();
    renderOnPool([&] {
      sprite.fill(Qt::transparent);
      QPainter p(&sprite);
      p.setRenderHints(hints);
      p.setTransform(t * QTransform::fromTranslate(-at.left(), -at.top()));
      paint(p);
    });
    sprite.setDevicePixelRatio(dpr);
    sprites().keep(keyFor(turns), sprite);
  }
  drawDeviceImage(painter, at.topLeft(), sprite);
}

void SpriteCache::setEnabled(bool on) {
  enabled.store(on);
}

void SpriteCache::clear() {
  sprites().clear();
}

}  // namespace ludo::canvas

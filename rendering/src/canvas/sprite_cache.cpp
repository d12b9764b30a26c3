#include "rendering/canvas/sprite_cache.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "rendering/canvas/device_image.h"
#include "rendering/canvas/image_cache.h"
#include "rendering/canvas/pooled_render.h"

namespace ludo::canvas {

namespace {

std::atomic<bool> enabled{true};
ImageCache& sprites() {
  static ImageCache images(12 * 1024 * 1024);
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

namespace {

// Where one picture's sprite lies for a painter, and the key it is kept under.
struct Placement {
  QTransform transform;  // the painter's, to device pixels
  int turns = 0;
  QByteArray fullKey;
  QRect at;  // the sprite's device pixels under this turn
  double dpr = 1;

  QByteArray keyFor(int quarters) const { return fullKey + char('0' + quarters); }
};

// The painter's transform to device pixels, moved to `origin` as QPainter::translate moves it.
QTransform movedTo(const QPainter& painter, QPointF origin) {
  QTransform t = painter.deviceTransform();
  if (!origin.isNull()) t.translate(origin.x(), origin.y());
  return t;
}

// Null when the painter cannot be served from the cache: shear, free rotation, or the cache off.
std::optional<Placement> placementFor(const QPainter& painter, const QTransform& t,
                                      const QRectF& bounds, const QByteArray& key) {
  const bool quarterTurned = (std::abs(t.m12()) < 1e-9 && std::abs(t.m21()) < 1e-9) ||
                             (std::abs(t.m11()) < 1e-9 && std::abs(t.m22()) < 1e-9);
  if (!quarterTurned || t.type() > QTransform::TxRotate || !enabled.load()) return std::nullopt;
  // One picture under every quarter turn of the painter shares a key, one sprite per turn: a turn
  // about the device origin by whole quarters takes whole pixels to whole pixels, so a new turn
  // turns the pixels of another turn's sprite instead of drawing the picture again.
  Placement place;
  place.transform = t;
  place.turns = turnsOf(t);
  const QTransform unturned = place.turns == 0 ? t : t * QTransform().rotate(-90.0 * place.turns);
  const QRectF upright = unturned.mapRect(bounds);
  const QPoint uprightOrigin(int(std::floor(upright.left())), int(std::floor(upright.top())));
  const QSize uprightSize(int(std::ceil(upright.right())) - uprightOrigin.x(),
                          int(std::ceil(upright.bottom())) - uprightOrigin.y());
  // The picture relative to the sprite's first whole pixel: the transform without its whole-
  // pixel part of the translation.
  const QTransform local =
      unturned * QTransform::fromTranslate(-uprightOrigin.x(), -uprightOrigin.y());
  place.dpr = devicePixelRatio(painter);
  place.fullKey = key;
  append(place.fullKey, place.dpr);
  for (double v : {local.m11(), local.m12(), local.m21(), local.m22(), local.dx(), local.dy()}) {
    append(place.fullKey, v);
  }
  place.at = uprightSize.isEmpty() ? QRect()
                                   : QTransform()
                                         .rotate(90.0 * place.turns)
                                         .mapRect(QRectF(uprightOrigin, uprightSize))
                                         .toAlignedRect();
  return place;
}

// The sprite kept for this turn, or one kept for another turn with its pixels turned (and kept
// for this turn too); null when neither is kept.
QImage keptSprite(const Placement& place) {
  QImage sprite = sprites().find(place.keyFor(place.turns));
  for (int other = 1; sprite.isNull() && other < 4; ++other) {
    const QImage turned = sprites().find(place.keyFor((place.turns + other) % 4));
    if (turned.isNull()) continue;
    sprite = turned.transformed(QTransform().rotate(-90.0 * other));
    sprite.setDevicePixelRatio(place.dpr);
    sprites().keep(place.keyFor(place.turns), sprite);
  }
  return sprite;
}

QImage paintedSprite(const Placement& place, QPainter::RenderHints hints,
                     const std::function<void(QPainter&)>& paint) {
  QImage sprite(place.at.size(), QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  {
    QPainter p(&sprite);
    p.setRenderHints(hints);
    p.setTransform(place.transform * QTransform::fromTranslate(-place.at.left(), -place.at.top()));
    paint(p);
  }
  sprite.setDevicePixelRatio(place.dpr);
  return sprite;
}

// One picture through the cache, with the painter moved to `origin`.
void drawPicture(QPainter& painter, const QRectF& bounds, const QByteArray& key,
                 const std::function<void(QPainter&)>& paint, QPointF origin) {
  const std::optional<Placement> place =
      placementFor(painter, movedTo(painter, origin), bounds, key);
  if (!place) {
    if (origin.isNull()) {
      paint(painter);
      return;
    }
    painter.save();
    painter.translate(origin);
    paint(painter);
    painter.restore();
    return;
  }
  if (place->at.isEmpty()) return;
  QImage sprite = keptSprite(*place);
  if (sprite.isNull()) {
    const QPainter::RenderHints hints = painter.renderHints();
    renderOnPool([&] { sprite = paintedSprite(*place, hints, paint); });
    sprites().keep(place->keyFor(place->turns), sprite);
  }
  drawDeviceImage(painter, place->at.topLeft(), sprite);
}

}  // namespace

void SpriteCache::draw(QPainter& painter, const QRectF& bounds, const QByteArray& key,
                       const std::function<void(QPainter&)>& paint) {
  drawPicture(painter, bounds, key, paint, {});
}

void SpriteCache::draw(QPainter& painter, const Sprite& picture) {
  drawPicture(painter, picture.bounds, picture.key, picture.paint, picture.origin);
}

void SpriteCache::prepare(const QPainter& painter, const std::vector<Sprite>& pictures) {
  struct Missing {
    Placement place;
    const Sprite* picture;
    QImage sprite;
  };
  std::vector<Missing> missing;
  for (const Sprite& picture : pictures) {
    std::optional<Placement> place =
        placementFor(painter, movedTo(painter, picture.origin), picture.bounds, picture.key);
    if (!place || place->at.isEmpty() || !keptSprite(*place).isNull()) continue;
    const bool listed = std::any_of(missing.begin(), missing.end(), [&](const Missing& m) {
      return m.place.fullKey == place->fullKey && m.place.turns == place->turns;
    });
    if (!listed) missing.push_back({std::move(*place), &picture, {}});
  }
  if (missing.empty()) return;
  const QPainter::RenderHints hints = painter.renderHints();
  renderOnPool([&] {
    for (Missing& m : missing) m.sprite = paintedSprite(m.place, hints, m.picture->paint);
  });
  for (const Missing& m : missing) sprites().keep(m.place.keyFor(m.place.turns), m.sprite);
}

void SpriteCache::setEnabled(bool on) {
  enabled.store(on);
}

void SpriteCache::shrink(qsizetype bytes) {
  sprites().shrink(bytes);
}

void SpriteCache::clear() {
  sprites().clear();
}

}  // namespace ludo::canvas

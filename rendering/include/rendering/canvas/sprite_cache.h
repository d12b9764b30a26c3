#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <vector>

class QPainter;

namespace ludo::canvas {

// Draws a small picture through a cache of device-pixel images, keyed by the caller's key, the
// painter's scale and the sub-pixel phase of the picture's bounds, so a repeat draw at the same
// place is one image blit. Under a painter turned by quarters, a picture already kept for another
// turn is not drawn again: its pixels are turned. Painters with shear or free rotation draw
// directly.
// Qt's raster engine hands larger gradient fills and strokes to a thread pool; a blit avoids
// that cost for pictures drawn every frame.
class SpriteCache {
 public:
  // A picture drawn with the painter moved to `origin`, within `bounds` about that origin. The
  // sprite depends on the origin only through its sub-pixel phase: pictures of one key at origins
  // a whole number of device pixels apart share a sprite.
  struct Sprite {
    QRectF bounds;
    QByteArray key;
    std::function<void(QPainter&)> paint;
    QPointF origin;
  };

  static void draw(QPainter& painter, const QRectF& bounds, const QByteArray& key,
                   const std::function<void(QPainter&)>& paint);
  static void draw(QPainter& painter, const Sprite& picture);
  // Paints the sprites of these pictures the cache lacks, for draws through `painter` to come,
  // all in one job on the pool: a frame that needs many new sprites hands over once, not once
  // per sprite. Draws nothing.
  static void prepare(const QPainter& painter, const std::vector<Sprite>& pictures);
  static void clear();
  // Keeps the sprites drawn last, up to `bytes`: those of sizes a resize has passed go.
  static void shrink(qsizetype bytes);
  // While disabled every picture is drawn directly, as the reference the cached one must match.
  static void setEnabled(bool enabled);
};

}  // namespace ludo::canvas

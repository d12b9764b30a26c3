/*
 * Draws the blurred shadow of a box as an item larger than the box, so that the blur has room. Box
 * and cover arrive in the parent's coordinates; the box is stored relative to the item, the cover
 * is converted when painting.
 */
#include "rendering/box_shadow_item.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "rendering/canvas/blur_mask.h"

namespace ludo {

BoxShadowItem::BoxShadowItem(QQuickItem* parent) : canvas::PictureItem(parent) {
  setAntialiasing(true);
}

void BoxShadowItem::setBox(const QRectF& box, const Shadow& shadow) {
  const double sigma = canvas::sigmaForRadius(shadow.blurRadius);
  // Blur radius 10 gives sigma 6.27; with no spread and an offset of (0, 4) that is 18.8 + 4 + 2,
  // rounded up to 25 on each side.
  const double reach =
      std::ceil(3 * sigma + shadow.spread +
                std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y())) + 2);
  const QRectF area = box.adjusted(-reach, -reach, reach, reach);
  const QRectF local = box.translated(-area.topLeft());
  if (area == QRectF(position(), size()) && local == _box && shadow == _shadow) return;
  setPosition(area.topLeft());
  setSize(area.size());
  _box = local;
  _shadow = shadow;
  update();
}

void BoxShadowItem::setCover(const QRectF& area) {
  if (area == _cover) return;
  _cover = area;
  update();
}

void BoxShadowItem::paint(QPainter* painter) {
  if (_box.isEmpty()) return;
  const double s = _shadow.spread;
  const QRectF shape = _box.adjusted(-s, -s, s, s).translated(_shadow.offset);
  // Spread widens rounded corners along with the box, but square corners stay square.
  const double radius = _shadow.cornerRadius > 0 ? _shadow.cornerRadius + s : 0;
  canvas::BlurMask::fillRoundedRect(*painter, shape, radius, _shadow.color,
                                    canvas::sigmaForRadius(_shadow.blurRadius),
                                    _cover.translated(-position()));
}

}  // namespace ludo

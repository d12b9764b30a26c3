/*
 * Lays out its visible children at the available width and their own implicit height, then shrinks
 * and centres each one so that it fits inside the insets. Changes to the children, the insets or
 * the item's size only request a polish, so several of them before a frame lead to one layout
 * pass. That pass also reports the unscaled content size as the implicit size.
 */
#include "theme/fit_content.h"

#include "theme/fit_scale.h"

#include <algorithm>

namespace ludo {

FitContent::FitContent(QQuickItem* parent) : QQuickItem(parent) {}

void FitContent::setInsets(double insets) {
  if (_insets == insets) return;
  _insets = insets;
  polish();
  emit insetsChanged();
}

void FitContent::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemChildAddedChange && data.item) {
    connect(data.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    polish();
  } else if (change == ItemChildRemovedChange && data.item) {
    // Drops every connection from the child to this item, so a child that has moved elsewhere no
    // longer triggers layouts here.
    disconnect(data.item, nullptr, this, nullptr);
    polish();
  }
  QQuickItem::itemChange(change, data);
}

void FitContent::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) polish();
}

void FitContent::updatePolish() {
  const QSizeF box(std::max(0.0, width() - 2 * _insets), std::max(0.0, height() - 2 * _insets));
  double naturalWidth = 0;
  double naturalHeight = 0;
  double scale = 1;
  for (QQuickItem* child : childItems()) {
    if (!child->isVisible()) continue;
    naturalWidth = std::max(naturalWidth, child->implicitWidth());
    // The width goes first because the implicit height of wrapping content depends on it; the next
    // line then reads the height for this width.
    child->setWidth(box.width());
    child->setHeight(child->implicitHeight());
    const QSizeF size(child->width(), child->height());
    naturalHeight = std::max(naturalHeight, size.height());
    scale = fitScale(size, box);
    child->setTransformOrigin(QQuickItem::TopLeft);
    child->setScale(scale);
    // Scaling from the top left leaves the spare room to be split here: a 300 by 400 child in a
    // 300 by 200 box gets scale 0.5, is 150 wide and starts 75 in from the inset.
    child->setPosition(QPointF(_insets + (box.width() - size.width() * scale) / 2,
                               _insets + (box.height() - size.height() * scale) / 2));
  }
  setImplicitSize(naturalWidth + 2 * _insets, naturalHeight + 2 * _insets);
  // With several visible children this is the scale of the last one; with none it is 1.
  if (scale != _scale) {
    _scale = scale;
    emit contentScaleChanged();
  }
}

}  // namespace ludo

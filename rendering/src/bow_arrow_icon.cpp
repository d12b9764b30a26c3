#include "rendering/bow_arrow_icon.h"

#include "rendering/accessibility.h"
#include "rendering/bow_arrow_painter.h"

namespace ludo {

BowArrowIcon::BowArrowIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // Made from C++ straight into a parent, the item sees no scene change of its own.
  if (parent != nullptr) setAccessible(this, QAccessible::StaticText, QStringLiteral("Captures"));
  setImplicitSize(16, 16);
}

// Labelled once the item is in a scene: a label set in the constructor would come before QML's
// own bookkeeping for the item.
void BowArrowIcon::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change == ItemSceneChange && value.window) {
    setAccessible(this, QAccessible::StaticText, QStringLiteral("Captures"));
  }
}

void BowArrowIcon::componentComplete() {
  QQuickPaintedItem::componentComplete();
  setAccessible(this, QAccessible::StaticText, QStringLiteral("Captures"));
}

void BowArrowIcon::paint(QPainter* painter) {
  detail::BowArrowPainter().paint(*painter, QSizeF(width(), height()));
}

}  // namespace ludo

#include "rendering/bow_arrow_icon.h"

#include "rendering/accessibility.h"
#include "rendering/bow_arrow_painter.h"

namespace ludo {

BowArrowIcon::BowArrowIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setImplicitSize(16, 16);
  setAccessible(this, QAccessible::StaticText, QStringLiteral("Captures"));
}

void BowArrowIcon::componentComplete() {
  QQuickPaintedItem::componentComplete();
  setAccessible(this, QAccessible::StaticText, QStringLiteral("Captures"));
}

void BowArrowIcon::paint(QPainter* painter) {
  detail::BowArrowPainter().paint(*painter, QSizeF(width(), height()));
}

}  // namespace ludo

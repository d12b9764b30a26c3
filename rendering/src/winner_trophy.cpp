#include "rendering/winner_trophy.h"

#include "rendering/accessibility.h"
#include "rendering/trophy_painter.h"

namespace ludo {

WinnerTrophy::WinnerTrophy(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setImplicitSize(100, 100);
  setAccessible(this, QAccessible::Graphic, QStringLiteral("Winner trophy"));
}

void WinnerTrophy::componentComplete() {
  QQuickPaintedItem::componentComplete();
  setAccessible(this, QAccessible::Graphic, QStringLiteral("Winner trophy"));
}

void WinnerTrophy::paint(QPainter* painter) {
  detail::TrophyPainter().paint(*painter, QSizeF(width(), height()));
}

}  // namespace ludo

#include "rendering/winner_trophy.h"

#include "rendering/accessibility.h"
#include "rendering/trophy_painter.h"

namespace ludo {

WinnerTrophy::WinnerTrophy(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // Made from C++ straight into a parent, the item sees no scene change of its own.
  if (parent != nullptr) setAccessible(this, QAccessible::Graphic, QStringLiteral("Winner trophy"));
  setImplicitSize(100, 100);
}

// Labelled once the item is in a scene: a label set in the constructor would come before QML's
// own bookkeeping for the item.
void WinnerTrophy::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change == ItemSceneChange && value.window) {
    setAccessible(this, QAccessible::Graphic, QStringLiteral("Winner trophy"));
  }
}

void WinnerTrophy::componentComplete() {
  QQuickPaintedItem::componentComplete();
  setAccessible(this, QAccessible::Graphic, QStringLiteral("Winner trophy"));
}

void WinnerTrophy::paint(QPainter* painter) {
  detail::TrophyPainter().paint(*painter, QSizeF(width(), height()));
}

}  // namespace ludo

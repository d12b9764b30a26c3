/*
 * Strokes an amber circle inside the square its margin leaves, and requests a repaint when that
 * margin changes.
 */
#include "rendering/dice_ring.h"

#include <QPainter>

#include <algorithm>

#include "rendering/argb.h"

namespace ludo {

DiceRing::DiceRing(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void DiceRing::setMargin(double margin) {
  if (margin == _margin) return;
  _margin = margin;
  update();
}

void DiceRing::paint(QPainter* painter) {
  const double side = std::min(width(), height()) - 2 * _margin;
  if (side <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(_margin, _margin);
  // A box border lies inside the box.
  painter->setPen(QPen(argb(0xFFFFB800), 3));
  painter->setBrush(Qt::NoBrush);
  // Half the pen falls outside the path, so a side of 100 gives a path 97 across and an outer edge
  // of 100.
  painter->drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
}

}  // namespace ludo

/*
 * Paints a die's cube in the square its margin leaves, scaled about the middle; the setters store
 * new inputs and request a repaint only when they differ.
 */
#include "rendering/dice_face.h"

#include <QPainter>

#include "rendering/argb.h"

namespace ludo {

DiceFace::DiceFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void DiceFace::setMargin(double margin) {
  if (margin == _margin) return;
  _margin = margin;
  update();
}

void DiceFace::setCube(const detail::DiceCubePainter& painter, double scale) {
  if (!painter.shouldRepaint(_cube) && scale == _scale) return;
  _cube = painter;
  _scale = scale;
  update();
}

void DiceFace::paint(QPainter* painter) {
  const double side = std::min(width(), height()) - 2 * _margin;
  if (side <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(_margin, _margin);
  painter->save();
  // With the middle at the origin, the scale grows the cube evenly on all sides, spilling into the
  // margin.
  painter->translate(side / 2, side / 2);
  painter->scale(_scale, _scale);
  painter->translate(-side / 2, -side / 2);
  _cube.paint(*painter, QSizeF(side, side));
  painter->restore();
}

}  // namespace ludo

#include "rendering/board_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ludo {

BoardCanvas::BoardCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

double BoardCanvas::margin(double side) {
  return std::ceil(LudoBoardPainter::overhang(side / 15));
}

void BoardCanvas::setSquare(QPointF origin, double side) {
  const double m = margin(side);
  // A whole number of pixels keeps the board on whole device pixels inside the canvas.
  setPosition(origin - QPointF(m, m));
  setSize(QSizeF(side + 2 * m, side + 2 * m));
  if (side == _side && m == _margin) return;
  _side = side;
  _margin = m;
  update();
}

void BoardCanvas::setPainter(std::shared_ptr<const LudoBoardPainter> painter) {
  const bool repaint = !_painter || !painter || painter->shouldRepaint(*_painter);
  _painter = std::move(painter);
  if (repaint) update();
}

void BoardCanvas::paint(QPainter* painter) {
  if (!_painter || _side <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(_margin, _margin);
  _painter->paint(*painter, QSizeF(_side, _side));
}

}  // namespace ludo

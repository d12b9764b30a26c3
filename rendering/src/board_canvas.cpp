#include "rendering/board_canvas.h"

#include <QPainter>
#include <QPainterPath>

namespace ludo {

BoardCanvas::BoardCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void BoardCanvas::setPainter(std::shared_ptr<const LudoBoardPainter> painter) {
  const bool repaint = !_painter || !painter || painter->shouldRepaint(*_painter);
  _painter = std::move(painter);
  if (repaint) update();
}

void BoardCanvas::paint(QPainter* painter) {
  if (!_painter) return;
  const QSizeF side(width(), height());
  QPainterPath clip;
  clip.addRoundedRect(QRectF(QPointF(0, 0), side), 12, 12);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setClipPath(clip);
  _painter->paint(*painter, side);
}

}  // namespace ludo

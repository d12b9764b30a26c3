/*
 * Strokes a white bow and arrow in a 20 x 20 design space stretched to the given size.
 */
#include "rendering/bow_arrow_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace ludo::detail {

void BowArrowPainter::paint(QPainter& p, QSizeF size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The pen is scaled too: at 16 x 16 its 1.6 width becomes 1.28.
  p.scale(size.width() / 20, size.height() / 20);
  QPen pen(Qt::white, 1.6);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  QPainterPath bow(QPointF(4, 3));
  bow.quadTo(17, 10, 4, 17);
  bow.lineTo(7, 10);
  bow.closeSubpath();
  QPainterPath arrow(QPointF(2, 10));
  arrow.lineTo(18, 10);
  arrow.moveTo(15, 7);
  arrow.lineTo(18, 10);
  arrow.lineTo(15, 13);
  p.strokePath(bow, pen);
  p.strokePath(arrow, pen);
  p.restore();
}

}  // namespace ludo::detail

/*
 * Draws one frame of a celebration: 26 curled pieces flying out from the middle, joined by five
 * radial bursts when the event ends the match. Each frame is computed from the progress and the
 * event alone, so nothing carries over between paints. The pose drives the pieces' spread and spin
 * and feeds the burst timing, while the raw progress fades everything out.
 */
#include "rendering/celebration_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rendering/argb.h"
#include "rendering/easing.h"
#include "rendering/original_board_geometry.h"
#include "rendering/paint_support.h"

namespace ludo {

CelebrationPainter::CelebrationPainter(double progress,
                                       std::shared_ptr<const CelebrationEvent> event,
                                       bool reduceMotion)
    : _progress(progress), _event(std::move(event)), _reduceMotion(reduceMotion) {}

// Events compare by pointer, so a new event object repaints even if its contents equal the old
// one's.
bool CelebrationPainter::shouldRepaint(const CelebrationPainter& old) const {
  // A NaN progress never equals itself, so it always repaints.
  return !(_progress == old._progress) || _event != old._event ||
         _reduceMotion != old._reduceMotion;
}

QColor CelebrationPainter::colorAt(int index) const {
  switch (index % 5) {
    case 0:
      // The mask keeps the seat within 0 to 3, and a null event falls back to seat 0.
      return argb(seatColors[(_event ? _event->seat : 0) & 3]);
    case 1:
      return argb(0xFFF2CB48);
    case 2:
      return argb(0xFFFFFFFF);
    case 3:
      return argb(0xFFFF80DB);
    default:
      return argb(0xFF6EF5FF);
  }
}

void CelebrationPainter::paint(QPainter& painter, QSizeF size) const {
  if (!_event) return;
  const double w = size.width();
  const double h = size.height();
  const double s = std::min(w, h);
  const double t = _progress;
  const double a = pose();
  const double fade = std::clamp(1 - t, 0.0, 1.0);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  for (int i = 0; i < 26; ++i) {
    const double theta = 2.39996 * i;
    // The index modulo 4 gives four reaches: at a pose of 1 they run from 0.38 to 0.515 of the
    // shorter side, and at 0 all pieces start at 0.08.
    const double r = (0.08 + a * (0.3 + 0.045 * (i % 4))) * s;
    const QPointF centre(w / 2 + r * std::cos(theta),
                         h / 2 + r * std::sin(theta) + 0.12 * s * a * a);
    const QColor colour = withAlpha(colorAt(i % 5), fade);
    painter.save();
    painter.translate(centre);
    painter.rotate((theta + 4 * a) * 180 / std::numbers::pi);
    QPainterPath curve(QPointF(-0.018 * s, 0));
    curve.cubicTo(QPointF(-0.006 * s, -0.025 * s), QPointF(0.006 * s, 0.025 * s),
                  QPointF(0.018 * s, 0));
    QPen pen(colour, 0.009 * s);
    pen.setCapStyle(Qt::RoundCap);
    painter.strokePath(curve, pen);
    // The spark inherits this piece's translation and rotation, so its centre is the origin.
    if (i % 2 == 0) _spark(painter, QPointF(0, 0), colour, 0.012 * s);
    painter.restore();
  }

  if (_event->matchOver) {
    for (int j = 0; j < 5; ++j) {
      const double e = std::clamp(burstTime(a, j), 0.0, 1.0);
      // Bursts not yet begun or already over draw nothing.
      if (e <= 0 || e >= 1) continue;
      const double alpha = (1 - e) * fade;
      // The two remainders give five distinct centres: burst 3 sits at 0.18 w, 0.60 h and burst 4
      // at 0.50 w, 0.18 h.
      const double cx = (0.18 + 0.32 * (j % 3)) * w;
      const double cy = (0.18 + 0.42 * (j % 2)) * h;
      const double radius = 0.27 * s * easeOut().valueForProgress(e);
      const double sink = 0.08 * s * e * e;
      for (int k = 0; k < 24; ++k) {
        const double phi = k * std::numbers::pi / 12 + j;
        const QPointF direction(std::cos(phi), std::sin(phi));
        const QPointF tip(cx + radius * direction.x(), cy + radius * direction.y() + sink);
        const QPointF tail = tip - 0.05 * s * (1 - e) * direction;
        const QColor colour = withAlpha(colorAt((j + k) % 5), alpha);
        QPen pen(colour, 0.006 * s);
        pen.setCapStyle(Qt::RoundCap);
        // Set again for every ray, because the spark below replaces the painter's pen.
        painter.setPen(pen);
        painter.drawLine(tail, tip);
        _spark(painter, tip, colour, 0.008 * s);
      }
    }
  }
  painter.restore();
}

void CelebrationPainter::_spark(QPainter& painter, QPointF c, const QColor& color,
                                double size) const {
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(color, 0.22 * color.alphaF()));
  painter.drawEllipse(c, 2.5 * size, 2.5 * size);
  QPen pen(color, 1.5);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.drawLine(c - QPointF(size, 0), c + QPointF(size, 0));
  painter.drawLine(c - QPointF(0, size), c + QPointF(0, size));
  painter.setBrush(Qt::NoBrush);
}

}  // namespace ludo

/*
 * Paints a rounded box in layers: shadows at the bottom, then the gradient or plain fill, then the
 * border. One outline routine supplies the box, the shadows and the inner edge of the border, so
 * their corners agree. Shadows reach past the box and painting does not make room for them; a
 * caller with a limited surface has to inset the box by the shadow extent first.
 */
#include "theme/box_painter.h"

#include <rendering/canvas/blur_mask.h>

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ludo {

QPainterPath BoxPainter::outline(const QRectF& rect, double topRadius, double bottomRadius) {
  // Half the shorter side is the largest radius at which neighbouring arcs do not overlap: a 40 by
  // 20 box caps it at 10. Negative radii become 0, a square corner.
  const double limit = std::min(rect.width(), rect.height()) / 2;
  const double t = std::clamp(topRadius, 0.0, limit);
  const double b = std::clamp(bottomRadius, 0.0, limit);
  QPainterPath path;
  path.moveTo(rect.left() + t, rect.top());
  path.lineTo(rect.right() - t, rect.top());
  // Qt counts arc angles counter-clockwise from three o'clock, so starting at 90 and sweeping -90
  // runs clockwise from the top to the right side.
  path.arcTo(QRectF(rect.right() - 2 * t, rect.top(), 2 * t, 2 * t), 90, -90);
  path.lineTo(rect.right(), rect.bottom() - b);
  path.arcTo(QRectF(rect.right() - 2 * b, rect.bottom() - 2 * b, 2 * b, 2 * b), 0, -90);
  path.lineTo(rect.left() + b, rect.bottom());
  path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * b, 2 * b, 2 * b), 270, -90);
  path.lineTo(rect.left(), rect.top() + t);
  path.arcTo(QRectF(rect.left(), rect.top(), 2 * t, 2 * t), 180, -90);
  path.closeSubpath();
  return path;
}

double BoxPainter::shadowExtent(const QList<BoxShadow>& shadows) {
  double extent = 0;
  for (const BoxShadow& s : shadows) {
    // Three sigmas hold all but a sliver of a Gaussian's weight.
    const double spread = s.blurRadius > 0 ? 3 * canvas::sigmaForRadius(s.blurRadius) : 0;
    // One figure serves all four sides, so the larger offset counts whatever its sign: an
    // unblurred shadow at (-3, 2) needs 3. An empty list gives 0.
    extent = std::max(extent, std::max(std::abs(s.offset.x()), std::abs(s.offset.y())) + spread);
  }
  return std::ceil(extent);
}

void BoxPainter::paint(QPainter& painter, const QRectF& box, const BoxLook& look) {
  if (box.width() <= 0 || box.height() <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QPainterPath shape = outline(box, look.topRadius, look.bottomRadius);

  for (const BoxShadow& s : look.shadows) {
    const QPainterPath shadow = shape.translated(s.offset);
    const double sigma = s.blurRadius > 0 ? canvas::sigmaForRadius(s.blurRadius) : 0;
    canvas::BlurMask::fillPath(painter, shadow, s.color, sigma);
  }

  // A gradient takes precedence; the fill colour is used only when there are no stops.
  if (!look.gradient.isEmpty()) {
    QLinearGradient g(box.topLeft(), look.diagonal ? box.bottomRight() : box.bottomLeft());
    g.setStops(look.gradient);
    painter.fillPath(shape, g);
  } else if (look.fill.alpha() > 0) {
    painter.fillPath(shape, look.fill);
  }

  if (look.borderWidth > 0 && look.borderColor.alpha() > 0) {
    const double w = look.borderWidth;
    // The border lies inside the box and over the fill, so a translucent one lets the fill show
    // through. Taking the width off the radius keeps both edges concentric: radius 12 and width 2
    // give an inner radius of 10.
    const QPainterPath ring = shape.subtracted(
        outline(box.adjusted(w, w, -w, -w), look.topRadius - w, look.bottomRadius - w));
    painter.fillPath(ring, look.borderColor);
  }
  painter.restore();
}

}  // namespace ludo

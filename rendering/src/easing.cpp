/*
 * Builds the easing curves that animations read, each returned by value.
 */
#include "rendering/easing.h"

#include <QPointF>

namespace ludo {

namespace {

QEasingCurve bezier(QPointF c1, QPointF c2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The spline starts at (0, 0) implicitly; ending at (1, 1) makes full progress give exactly 1.
  curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
  return curve;
}

}  // namespace

QEasingCurve easeInOut() {
  return bezier({0.42, 0}, {0.58, 1});
}
QEasingCurve easeOut() {
  return bezier({0, 0}, {0.58, 1});
}
QEasingCurve easeOutCubic() {
  return QEasingCurve(QEasingCurve::OutCubic);
}

}  // namespace ludo

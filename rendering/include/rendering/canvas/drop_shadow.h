#pragma once

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace ludo::canvas {

// The shadow an opaque shape casts when raised `elevation` logical pixels above the canvas, lit
// from above: a soft ambient shadow all round and a key shadow falling below the shape.
// Draw it before the shape itself; the colour's alpha scales both parts.
class DropShadow {
 public:
  static void draw(QPainter& painter, const QPainterPath& path, const QColor& color,
                   double elevation);

  // The two parts, exposed so callers and tests can reason about the extent of the shadow.
  static constexpr double kAmbientAlpha = 0.12;
  static constexpr double kKeyAlpha = 0.3;
  static double ambientSigma(double elevation) { return 0.5 * elevation; }
  static double keySigma(double elevation) { return 0.5 * elevation; }
  static double keyOffset(double elevation) { return 0.5 * elevation; }
};

}  // namespace ludo::canvas

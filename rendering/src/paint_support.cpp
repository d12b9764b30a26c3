/*
 * Colour and font helpers for painting code.
 */
#include "rendering/paint_support.h"

#include <QPaintDevice>

#include <algorithm>

namespace ludo {

QColor withAlpha(QColor c, double a) {
  c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
  return c;
}

// t itself is not clamped: outside 0 to 1 the colour extrapolates until each channel reaches its
// limit.
QColor lerpColor(const QColor& a, const QColor& b, double t) {
  auto mix = [t](float x, float y) { return std::clamp(x + (y - x) * float(t), 0.0f, 1.0f); };
  return QColor::fromRgbF(mix(a.redF(), b.redF()), mix(a.greenF(), b.greenF()),
                          mix(a.blueF(), b.blueF()), mix(a.alphaF(), b.alphaF()));
}

QFont pixelFont(const QString& family, double pixels, int weight, const QPaintDevice* device) {
  QFont font(family);
  const int dpi = device ? device->logicalDpiY() : 96;
  // Points keep a fractional size, which setPixelSize(int) cannot; 16 pixels at 96 dpi is 12
  // points.
  font.setPointSizeF(pixels * 72.0 / (dpi > 0 ? dpi : 96));
  font.setWeight(QFont::Weight(weight));
  return font;
}

}  // namespace ludo

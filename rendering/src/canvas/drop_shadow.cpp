/*
 * Paints a shadow as two blurred fills of one path, first in place, then shifted vertically by an
 * offset taken from the elevation.
 */
#include "rendering/canvas/drop_shadow.h"

#include <QPainter>

#include "rendering/canvas/blur_mask.h"

namespace ludo::canvas {

void DropShadow::draw(QPainter& painter, const QPainterPath& path, const QColor& color,
                      double elevation) {
  if (elevation <= 0 || color.alpha() == 0) return;
  QColor ambient = color;
  // Scaling the caller's own alpha makes a translucent colour cast a fainter shadow.
  ambient.setAlphaF(float(color.alphaF() * kAmbientAlpha));
  QColor key = color;
  key.setAlphaF(float(color.alphaF() * kKeyAlpha));
  BlurMask::fillPath(painter, path, ambient, ambientSigma(elevation));
  BlurMask::fillPath(painter, path.translated(0, keyOffset(elevation)), key, keySigma(elevation));
}

}  // namespace ludo::canvas

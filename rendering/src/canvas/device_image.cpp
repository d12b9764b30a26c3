#include "rendering/canvas/device_image.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace ludo::canvas {

void drawDeviceImage(QPainter& painter, QPoint deviceOrigin, const QImage& image) {
  // The painter's world transform sits on top of the device's pixel-ratio scale; with the world
  // transform reset, one logical unit is `dpr` device pixels.
  const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  QImage scaled = image;
  scaled.setDevicePixelRatio(dpr);
  painter.save();
  painter.setWorldTransform(QTransform());
  painter.drawImage(QPointF(deviceOrigin.x() / dpr, deviceOrigin.y() / dpr), scaled);
  painter.restore();
}

double transformScale(const QTransform& transform) {
  return std::sqrt(std::abs(transform.m11() * transform.m22() - transform.m12() * transform.m21()));
}

}  // namespace ludo::canvas

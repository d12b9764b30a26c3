#include "rendering/canvas/device_image.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace ludo::canvas {

void drawDeviceImage(QPainter& painter, QPoint deviceOrigin, const QImage& image) {
  // The painter's world transform sits on top of the device's pixel-ratio scale; with the world
  // transform reset, one logical unit is `dpr` device pixels.
  const double dpr = devicePixelRatio(painter);
  painter.save();
  painter.setWorldTransform(QTransform());
  const QPointF at(deviceOrigin.x() / dpr, deviceOrigin.y() / dpr);
  if (image.devicePixelRatio() == dpr) {
    painter.drawImage(at, image);
  } else {
    QImage scaled = image;  // a copy: callers set the ratio up front to avoid it
    scaled.setDevicePixelRatio(dpr);
    painter.drawImage(at, scaled);
  }
  painter.restore();
}

double devicePixelRatio(const QPainter& painter) {
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

double transformScale(const QTransform& transform) {
  return std::sqrt(std::abs(transform.m11() * transform.m22() - transform.m12() * transform.m21()));
}

}  // namespace ludo::canvas

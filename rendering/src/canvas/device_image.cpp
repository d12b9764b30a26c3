#include "rendering/canvas/device_image.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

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

bool turnSquareInPlace(QImage& image, int quarterTurns) {
  const int q = ((quarterTurns % 4) + 4) % 4;
  if (q == 0) return true;
  if (image.isNull() || image.width() != image.height() || image.depth() != 32 ||
      !image.isDetached()) {
    return false;
  }
  const int n = image.width();
  const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(quint32));
  auto* bits = reinterpret_cast<quint32*>(image.bits());
  auto at = [bits, stride](int x, int y) -> quint32& { return bits[y * stride + x]; };
  if (q == 2) {
    for (int y = 0; y < n / 2; ++y) {
      quint32* top = &at(0, y);
      quint32* bottom = &at(0, n - 1 - y);
      for (int x = 0; x < n; ++x) std::swap(top[x], bottom[n - 1 - x]);
    }
    if (n % 2 == 1) std::reverse(&at(0, n / 2), &at(0, n / 2) + n);
    return true;
  }
  // Each pixel of the top-left quarter starts a cycle of four that the turn moves one step:
  // clockwise, (x, y) takes the pixel at (y, n - 1 - x). Walked in tiles so that the four
  // places each stay within a few cache lines.
  constexpr int kTile = 32;
  const int columns = (n + 1) / 2, rows = n / 2;
  for (int ty = 0; ty < rows; ty += kTile) {
    for (int tx = 0; tx < columns; tx += kTile) {
      for (int y = ty; y < std::min(ty + kTile, rows); ++y) {
        for (int x = tx; x < std::min(tx + kTile, columns); ++x) {
          quint32& a = at(x, y);
          quint32& b = at(y, n - 1 - x);
          quint32& c = at(n - 1 - x, n - 1 - y);
          quint32& d = at(n - 1 - y, x);
          const quint32 first = a;
          if (q == 1) {
            a = b;
            b = c;
            c = d;
            d = first;
          } else {
            a = d;
            d = c;
            c = b;
            b = first;
          }
        }
      }
    }
  }
  return true;
}

double transformScale(const QTransform& transform) {
  return std::sqrt(std::abs(transform.m11() * transform.m22() - transform.m12() * transform.m21()));
}

}  // namespace ludo::canvas

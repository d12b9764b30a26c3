#include "rendering/box_shadow_item.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>

#include <cmath>

#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/device_image.h"

namespace ludo {

BoxShadowItem::BoxShadowItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void BoxShadowItem::setBox(const QRectF& box, const Shadow& shadow) {
  const double sigma = canvas::sigmaForRadius(shadow.blurRadius);
  const double reach =
      std::ceil(3 * sigma + shadow.spread +
                std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y())) + 2);
  const QRectF area = box.adjusted(-reach, -reach, reach, reach);
  const QRectF local = box.translated(-area.topLeft());
  if (area == QRectF(position(), size()) && local == _box && shadow == _shadow) return;
  setPosition(area.topLeft());
  setSize(area.size());
  _box = local;
  _shadow = shadow;
  update();
}

void BoxShadowItem::setStrength(double opacity) {
  if (opacity == _strength) return;
  _strength = opacity;
  update();
}

void BoxShadowItem::_drawShadow(QPainter& painter, const QRectF& box, const Shadow& shadow) {
  const double s = shadow.spread;
  const QRectF shape = box.adjusted(-s, -s, s, s).translated(shadow.offset);
  const double radius = shadow.cornerRadius > 0 ? shadow.cornerRadius + s : 0;
  canvas::BlurMask::fillRoundedRect(painter, shape, radius, shadow.color,
                                    canvas::sigmaForRadius(shadow.blurRadius));
}

void BoxShadowItem::paint(QPainter* painter) {
  _showedStandIn = false;
  if (_box.isEmpty() || _strength <= 0) return;
  const double dpr = canvas::devicePixelRatio(*painter);
  _lastDpr = dpr;
  painter->setOpacity(_strength);
  const bool ready = _box == _readyBox && _shadow == _readyShadow && dpr == _readyDpr;
  const bool sameShadow = !_standIn.image.isNull() && _standIn.shadow == _shadow;
  if (!ready && sameShadow) {
    // Scaled so the earlier box lands on the new one.
    const double kx = _box.width() / _standIn.box.width();
    const double ky = _box.height() / _standIn.box.height();
    const QRectF target(_box.left() - _standIn.box.left() * kx,
                        _box.top() - _standIn.box.top() * ky, _standIn.size.width() * kx,
                        _standIn.size.height() * ky);
    const QRectF source(QPointF(0, 0), _standIn.size * _standIn.dpr);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, _standIn.image, source);
    _showedStandIn = true;
    _startExact(dpr);
    return;
  }
  _drawShadow(*painter, _box, _shadow);
  _readyBox = _box;
  _readyShadow = _shadow;
  _readyDpr = dpr;
  if (!sameShadow || _standIn.box != _box || _standIn.size != size() || _standIn.dpr != dpr) {
    _startExact(dpr);
  }
}

void BoxShadowItem::_startExact(double dpr) {
  // One job at a time; when it ends, the next frame asks for the box then current.
  if (_jobRunning) return;
  _jobRunning = true;
  Exact exact{QImage(), size(), _box, _shadow, dpr};
  exact.shadow.color = QColor::fromRgba(_shadow.color.rgba());  // a copy of its own
  QPointer<BoxShadowItem> self(this);
  // The job holds copies only; the item may be gone when it ends, which the pointer checked back
  // on the GUI thread tells.
  QThreadPool::globalInstance()->start([self, exact = std::move(exact)]() mutable {
    const QSize pixels(int(std::ceil(exact.size.width() * exact.dpr)),
                       int(std::ceil(exact.size.height() * exact.dpr)));
    exact.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    exact.image.setDevicePixelRatio(exact.dpr);
    exact.image.fill(Qt::transparent);
    {
      QPainter p(&exact.image);
      p.setRenderHint(QPainter::Antialiasing);
      // The same blur the item draws, so the cache it fills serves the item's own frame.
      _drawShadow(p, exact.box, exact.shadow);
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, exact = std::move(exact)]() mutable {
          if (self) self->_exactDone(std::move(exact));
        },
        Qt::QueuedConnection);
  });
}

void BoxShadowItem::_exactDone(Exact exact) {
  _jobRunning = false;
  const bool wasReady = _box == _readyBox && _shadow == _readyShadow && _lastDpr == _readyDpr;
  const bool current = exact.box == _box && exact.shadow == _shadow && exact.dpr == _lastDpr;
  if (exact.shadow == _shadow) _standIn = std::move(exact);
  if (current) {
    _readyBox = _box;
    _readyShadow = _shadow;
    _readyDpr = _lastDpr;
  }
  if (!wasReady) update();
}

}  // namespace ludo

/*
 * Turns loosely typed property values into the look that the box painter draws. Most setters store
 * a value, ask for a repaint and signal the change, and the gradient is converted at each paint.
 * Shadows are converted when set, because the margin that keeps them inside the item is derived
 * from them and has to match the list being painted.
 */
#include "theme/decorated_box.h"

#include "theme/box_painter.h"

#include <QPainter>
#include <QVariantMap>

namespace ludo {

namespace {

BoxShadow toShadow(const QVariant& value) {
  // The exact type is tested as well, so a value that is merely convertible is still read as a map
  // below. There a missing number counts as 0 and a missing colour is invalid.
  if (value.canConvert<BoxShadow>() && value.metaType() == QMetaType::fromType<BoxShadow>())
    return value.value<BoxShadow>();
  const QVariantMap map = value.toMap();
  return BoxShadow{.color = map.value("color").value<QColor>(),
                   .offset = QPointF(map.value("x").toDouble(), map.value("y").toDouble()),
                   .blurRadius = map.value("blur").toDouble()};
}

QGradientStops toStops(const QVariantList& list) {
  QGradientStops stops;
  for (int i = 0; i < list.size(); ++i) {
    const QVariant& entry = list.at(i);
    if (entry.typeId() == QMetaType::QVariantMap) {
      const QVariantMap map = entry.toMap();
      stops.append({map.value("position").toDouble(), map.value("color").value<QColor>()});
    } else {
      // Plain colours are spread evenly by index: three of them land at 0, 0.5 and 1. The size
      // test avoids dividing by zero for a single entry.
      const double at = list.size() > 1 ? double(i) / (list.size() - 1) : 0.0;
      stops.append({at, entry.value<QColor>()});
    }
  }
  // A lone colour is repeated at the end so the gradient has two stops. An empty list stays empty,
  // which makes the painter use the plain fill.
  if (stops.size() == 1) stops.append({1.0, stops.first().second});
  return stops;
}

}  // namespace

DecoratedBox::DecoratedBox(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void DecoratedBox::touch() {
  update();
  emit changed();
}

void DecoratedBox::setColor(const QColor& color) {
  if (_color == color) return;
  _color = color;
  touch();
}

void DecoratedBox::setGradient(const QVariantList& gradient) {
  if (_gradient == gradient) return;
  _gradient = gradient;
  touch();
}

void DecoratedBox::setGradientDirection(Direction direction) {
  if (_direction == direction) return;
  _direction = direction;
  touch();
}

void DecoratedBox::setRadius(double radius) {
  if (_radius == radius) return;
  _radius = radius;
  touch();
}

void DecoratedBox::setBottomRadius(double radius) {
  if (_bottomRadius == radius) return;
  _bottomRadius = radius;
  touch();
}

void DecoratedBox::setBorderWidth(double width) {
  if (_borderWidth == width) return;
  _borderWidth = width;
  touch();
}

void DecoratedBox::setBorderColor(const QColor& color) {
  if (_borderColor == color) return;
  _borderColor = color;
  touch();
}

void DecoratedBox::setShadows(const QVariantList& shadows) {
  // There is no equality check here, unlike in the other setters: setting the same list again
  // converts it, repaints and signals once more.
  _shadowsValue = shadows;
  _shadows.clear();
  for (const QVariant& s : shadows) _shadows.append(toShadow(s));
  _margin = BoxPainter::shadowExtent(_shadows);
  update();
  emit shadowsChanged();
}

void DecoratedBox::paint(QPainter* painter) {
  // The visible box is smaller than the item when there are shadows: a margin of 10 turns a 100 by
  // 60 item into an 80 by 40 box.
  const QRectF box = QRectF(0, 0, width(), height()).adjusted(_margin, _margin, -_margin, -_margin);
  BoxLook look;
  look.topRadius = _radius;
  // A negative bottom radius means "same as the top"; 0 is a real value and gives square bottom
  // corners.
  look.bottomRadius = _bottomRadius < 0 ? _radius : _bottomRadius;
  look.fill = _color;
  look.gradient = toStops(_gradient);
  look.diagonal = _direction == Direction::Diagonal;
  look.borderWidth = _borderWidth;
  look.borderColor = _borderColor;
  look.shadows = _shadows;
  BoxPainter::paint(*painter, box, look);
}

}  // namespace ludo

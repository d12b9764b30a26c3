#pragma once

#include "theme/box_shadow.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace ludo {

// A rounded box with a border, a flat or gradient fill and any number of hard or blurred
// shadows. The item reaches `margin` beyond the box on every side so its shadows are not cut:
// place it with negative anchors margins of `margin` around the area the box should cover.
class DecoratedBox : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
  Q_PROPERTY(QVariantList gradient READ gradient WRITE setGradient NOTIFY changed)
  Q_PROPERTY(
      Direction gradientDirection READ gradientDirection WRITE setGradientDirection NOTIFY changed)
  Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY changed)
  Q_PROPERTY(double bottomRadius READ bottomRadius WRITE setBottomRadius NOTIFY changed)
  Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
  Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY shadowsChanged)
  Q_PROPERTY(double margin READ margin NOTIFY shadowsChanged)

 public:
  // Vertical runs top to bottom; Diagonal from the top-left corner to the bottom-right one.
  enum class Direction { Vertical, Diagonal };
  Q_ENUM(Direction)

  explicit DecoratedBox(QQuickItem* parent = nullptr);

  QColor color() const { return _color; }
  void setColor(const QColor& color);
  // Evenly spaced colours, or a list of {position, color} maps.
  QVariantList gradient() const { return _gradient; }
  void setGradient(const QVariantList& gradient);
  Direction gradientDirection() const { return _direction; }
  void setGradientDirection(Direction direction);
  double radius() const { return _radius; }
  void setRadius(double radius);
  // Negative: the same as `radius`.
  double bottomRadius() const { return _bottomRadius; }
  void setBottomRadius(double radius);
  double borderWidth() const { return _borderWidth; }
  void setBorderWidth(double width);
  QColor borderColor() const { return _borderColor; }
  void setBorderColor(const QColor& color);
  // Maps {color, x, y, blur}, or boxShadow values; drawn in list order under the box.
  QVariantList shadows() const { return _shadowsValue; }
  void setShadows(const QVariantList& shadows);
  double margin() const { return _margin; }

  void paint(QPainter* painter) override;

 signals:
  void changed();
  void shadowsChanged();

 private:
  void touch();

  QColor _color = Qt::transparent;
  QVariantList _gradient;
  Direction _direction = Direction::Vertical;
  double _radius = 0;
  double _bottomRadius = -1;
  double _borderWidth = 0;
  QColor _borderColor = Qt::transparent;
  QVariantList _shadowsValue;
  QList<BoxShadow> _shadows;
  double _margin = 0;
};

}  // namespace ludo

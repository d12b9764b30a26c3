#pragma once

#include "theme/box_shadow.h"

#include <QColor>
#include <QGradientStops>
#include <QList>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace ludo {

// How a decorated box looks; painted by BoxPainter in the painter's logical coordinates.
struct BoxLook {
  double topRadius = 0;
  double bottomRadius = 0;
  QColor fill = Qt::transparent;
  QGradientStops gradient;  // wins over `fill` when not empty
  bool diagonal = false;
  double borderWidth = 0;
  QColor borderColor = Qt::transparent;
  QList<BoxShadow> shadows;
};

class BoxPainter {
 public:
  // A rounded rectangle whose top and bottom corners may have different radii.
  static QPainterPath outline(const QRectF& rect, double topRadius, double bottomRadius);
  // How far the shadows reach beyond the box, blur included.
  static double shadowExtent(const QList<BoxShadow>& shadows);
  // Shadows first, then the fill, then the border drawn inside the outline.
  static void paint(QPainter& painter, const QRectF& box, const BoxLook& look);
};

}  // namespace ludo

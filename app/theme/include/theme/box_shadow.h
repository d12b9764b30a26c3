#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointF>

namespace ludo {

// One shadow cast by a box: its colour, how far it falls and how much it is blurred.
struct BoxShadow {
  Q_GADGET
  QML_VALUE_TYPE(boxShadow)
  Q_PROPERTY(QColor color MEMBER color CONSTANT)
  Q_PROPERTY(QPointF offset MEMBER offset CONSTANT)
  Q_PROPERTY(double blurRadius MEMBER blurRadius CONSTANT)

 public:
  QColor color;
  QPointF offset;
  double blurRadius = 0;
};

}  // namespace ludo

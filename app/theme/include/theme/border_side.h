#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

namespace ludo {

// A border drawn alike on all four sides of a box.
struct BorderSide {
  Q_GADGET
  QML_VALUE_TYPE(borderSide)
  Q_PROPERTY(double width MEMBER width CONSTANT)
  Q_PROPERTY(QColor color MEMBER color CONSTANT)

 public:
  double width = 0;
  QColor color;
};

}  // namespace ludo

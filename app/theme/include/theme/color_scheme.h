/*
 * Carries ten colours from C++ to QML as one value type, copied whole and read through constant
 * properties that QML can neither write nor watch.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

namespace ludo {

// The dark colour scheme a theme hands to the controls and screens.
struct ColorScheme {
  Q_GADGET
  QML_VALUE_TYPE(colorScheme)
  Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
  Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
  Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
  Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT)
  Q_PROPERTY(QColor error MEMBER error CONSTANT)
  Q_PROPERTY(QColor onError MEMBER onError CONSTANT)
  Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
  Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
  Q_PROPERTY(QColor background MEMBER background CONSTANT)
  Q_PROPERTY(QColor onBackground MEMBER onBackground CONSTANT)

 public:
  // A default QColor is invalid rather than black, so code that fills a scheme has to set all ten
  // roles.
  QColor primary;
  QColor onPrimary;
  QColor secondary;
  QColor onSecondary;
  QColor error;
  QColor onError;
  QColor surface;
  QColor onSurface;
  QColor background;
  QColor onBackground;
};

}  // namespace ludo

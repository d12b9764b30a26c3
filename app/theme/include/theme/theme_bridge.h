#pragma once

#include "theme/border_side.h"
#include "theme/theme_data.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

namespace ludo {

// The theme as QML sees it: `AppTheme.glassTheme.colorScheme.primary`, `AppTheme.mixed(...)`,
// `AppTheme.notifyError(this, error)`, `AppTheme.durationLabel(ms)`, `AppTheme.asset(name)`.
class ThemeBridge : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AppTheme)
  QML_SINGLETON
  Q_PROPERTY(ludo::ThemeData darkTheme READ darkTheme CONSTANT)
  Q_PROPERTY(ludo::ThemeData glassTheme READ glassTheme CONSTANT)
  Q_PROPERTY(QVariantList softShadow READ softShadow CONSTANT)
  Q_PROPERTY(ludo::BorderSide goldBorder READ goldBorder CONSTANT)
  Q_PROPERTY(QString displayFamily READ displayFamily CONSTANT)
  Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT)
  // What a modal dialog, popup or sheet lays over the page behind it.
  Q_PROPERTY(QColor modalBarrier READ modalBarrier CONSTANT)

 public:
  explicit ThemeBridge(QObject* parent = nullptr);

  ThemeData darkTheme() const;
  ThemeData glassTheme() const;
  QVariantList softShadow() const;
  BorderSide goldBorder() const;
  QString displayFamily() const;
  QString iconFamily() const;
  QColor modalBarrier() const;

  Q_INVOKABLE QColor mixed(const QColor& c, const QColor& x, double p) const;
  Q_INVOKABLE QColor withAlpha(const QColor& c, double alpha) const;
  // Null or undefined count as absent.
  Q_INVOKABLE QString durationLabel(const QVariant& milliseconds) const;
  Q_INVOKABLE void notifyError(QQuickItem* context, const QVariant& error) const;
  Q_INVOKABLE QUrl asset(const QString& assetName) const;
};

}  // namespace ludo

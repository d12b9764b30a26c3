#include "rendering/accessibility.h"

#include <QtQml/qqml.h>
#include <QMetaType>
#include <QQuickItem>

namespace ludo {

namespace {

// Qt Quick keeps the attached type private; its meta-object is reachable through the
// meta-type registry once QtQuick's QML types are registered.
QObject* attached(const QQuickItem* item, bool create) {
  static const QMetaObject* meta = nullptr;
  if (meta == nullptr) {
    meta = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (meta == nullptr) return nullptr;
  }
  const QQmlAttachedPropertiesFunc func = qmlAttachedPropertiesFunction(nullptr, meta);
  if (func == nullptr) return nullptr;
  return qmlAttachedPropertiesObject(const_cast<QQuickItem*>(item), func, create);
}

}  // namespace

bool setAccessible(QQuickItem* item, QAccessible::Role role, const QString& name) {
  QObject* object = attached(item, true);
  if (object == nullptr) return false;
  object->setProperty("role", QVariant::fromValue(role));
  object->setProperty("name", name);
  return true;
}

QString accessibleName(const QQuickItem* item) {
  QObject* object = attached(item, false);
  return object ? object->property("name").toString() : QString();
}

}  // namespace ludo

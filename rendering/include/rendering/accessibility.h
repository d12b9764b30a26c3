#pragma once

#include <QAccessible>
#include <QString>

class QQuickItem;

namespace ludo {

// Sets the item's accessible name and role as QML's Accessible attached property would.
// Returns false when Qt Quick's accessibility type is not registered yet (no QML engine has
// loaded QtQuick in this process).
bool setAccessible(QQuickItem* item, QAccessible::Role role, const QString& name);

// The accessible name set on an item, or an empty string.
QString accessibleName(const QQuickItem* item);

}  // namespace ludo

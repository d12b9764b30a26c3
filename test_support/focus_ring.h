#pragma once

// Whether the keyboard focus shows: the theme's gold ring at full strength on the focused
// control, or, on a text field, its gold outline.
#include <QColor>
#include <QQmlProperty>
#include <QQuickItem>

namespace ludo::testing {

inline QQuickItem* visibleRingBelow(QQuickItem* item, QQuickItem* control) {
  if (!item->isVisible()) return nullptr;
  if (item->objectName() == QLatin1String("focus-mark")) {
    // A ring faded with its control's face does not read as one.
    double opacity = 1;
    for (QQuickItem* at = item; at && at != control->parentItem(); at = at->parentItem())
      opacity *= at->opacity();
    return opacity > 0.99 ? item : nullptr;
  }
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = visibleRingBelow(child, control)) return found;
  return nullptr;
}

inline bool goldRingShown(QQuickItem* control) {
  if (!control) return false;
  if (control->inherits("QQuickTextInput")) {
    auto* background = QQmlProperty::read(control, "background").value<QObject*>();
    return background &&
           QQmlProperty::read(background, "border.color").value<QColor>().rgba() == 0xFFFFB800u;
  }
  QQuickItem* ring = visibleRingBelow(control, control);
  if (!ring) return false;
  // The gold stroke is the ring's second rectangle; the first is its dark hairline.
  const QList<QQuickItem*> strokes = ring->childItems();
  return strokes.size() == 2 &&
         QQmlProperty::read(strokes[1], "border.color").value<QColor>().rgba() == 0xFFFFB800u;
}

}  // namespace ludo::testing

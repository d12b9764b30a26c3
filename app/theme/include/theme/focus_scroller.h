#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace ludo {

// Keeps the control that holds the keyboard focus inside the visible part of a Flickable: when
// the focus moves onto a control in the flickable's content, the content scrolls by as little as
// shows the control whole with its focus ring.
class FocusScroller : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
  Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY marginChanged)

 public:
  explicit FocusScroller(QObject* parent = nullptr);

  QQuickItem* flickable() const { return _flickable; }
  void setFlickable(QQuickItem* flickable);
  double margin() const { return _margin; }
  void setMargin(double margin);

  // The content offset that shows the span [top, bottom] of the content (plus `margin` on each
  // side) in a view `viewHeight` high now scrolled to `contentY`, moving as little as it can and
  // staying within the content; a span taller than the view shows its top.
  static double contentYToShow(double top, double bottom, double viewHeight, double contentY,
                               double contentHeight, double margin);

  // Scrolls `item`, when it lies in the flickable's content, into view.
  void reveal(QQuickItem* item);

 signals:
  void flickableChanged();
  void marginChanged();

 private:
  void watchWindow();

  QPointer<QQuickItem> _flickable;
  QPointer<QQuickWindow> _window;
  QMetaObject::Connection _windowWatch;
  QMetaObject::Connection _focusWatch;
  double _margin = 8;
};

}  // namespace ludo

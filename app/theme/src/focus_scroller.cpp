/*
 * Scrolls a flickable so that the item taking active focus comes into view. It follows a chain:
 * the flickable tells when its window changes, the window tells when its focus item changes, and
 * each focus change leads to a scroll position worked out from the item's span. Both links are
 * renewed when the flickable or its window is replaced, so an earlier window no longer causes
 * scrolling.
 */
#include "theme/focus_scroller.h"

#include <QQmlProperty>

#include <algorithm>

namespace ludo {

FocusScroller::FocusScroller(QObject* parent) : QObject(parent) {}

void FocusScroller::setFlickable(QQuickItem* flickable) {
  if (_flickable == flickable) return;
  if (_flickable) disconnect(_windowWatch);
  _flickable = flickable;
  if (_flickable) {
    // The flickable may not be in a window yet, or may move to another, so its window is looked up
    // again at each change.
    _windowWatch = connect(_flickable, &QQuickItem::windowChanged, this,
                           [this](QQuickWindow*) { watchWindow(); });
  }
  watchWindow();
  emit flickableChanged();
}

void FocusScroller::setMargin(double margin) {
  if (_margin == margin) return;
  _margin = margin;
  emit marginChanged();
}

void FocusScroller::watchWindow() {
  QQuickWindow* window = _flickable ? _flickable->window() : nullptr;
  if (window == _window) return;
  disconnect(_focusWatch);
  _window = window;
  if (_window) {
    _focusWatch = connect(_window, &QQuickWindow::activeFocusItemChanged, this,
                          [this] { reveal(_window ? _window->activeFocusItem() : nullptr); });
  }
}

double FocusScroller::contentYToShow(double top, double bottom, double viewHeight, double contentY,
                                     double contentHeight, double margin) {
  const double wantedTop = top - margin;
  const double wantedBottom = bottom + margin;
  double target = contentY;
  // A span taller than the view is aligned at its top, so its start is what shows. Otherwise the
  // view moves as little as possible: with height 100, position 50, margin 10 and an item from 140
  // to 170, the wanted bottom 180 passes 150 and the target is 80.
  if (wantedBottom - wantedTop > viewHeight || wantedTop < contentY) {
    target = wantedTop;
  } else if (wantedBottom > contentY + viewHeight) {
    target = wantedBottom - viewHeight;
  }
  // Content shorter than the view gives 0 here, which keeps the clamp's bounds in order and the
  // position at the top.
  const double last = std::max(0.0, contentHeight - viewHeight);
  return std::clamp(target, 0.0, last);
}

void FocusScroller::reveal(QQuickItem* item) {
  if (!_flickable || !item) return;
  auto* content =
      QQmlProperty::read(_flickable, QStringLiteral("contentItem")).value<QQuickItem*>();
  // Focus can go to something elsewhere in the window; only items inside the scrolled content move
  // it.
  if (!content || !content->isAncestorOf(item)) return;
  const QRectF span = content->mapRectFromItem(item, item->boundingRect());
  const double contentY = _flickable->property("contentY").toDouble();
  const double target = contentYToShow(span.top(), span.bottom(), _flickable->height(), contentY,
                                       _flickable->property("contentHeight").toDouble(), _margin);
  if (target != contentY) _flickable->setProperty("contentY", target);
}

}  // namespace ludo

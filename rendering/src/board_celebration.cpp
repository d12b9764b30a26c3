#include "rendering/board_celebration.h"

#include <QPainter>

#include <cmath>

#include "rendering/canvas/device_image.h"
#include "rendering/canvas/pooled_render.h"

namespace ludo {

BoardCelebration::BoardCelebration(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setAcceptedMouseButtons(Qt::NoButton);
  _controller.setStartValue(0.0);
  _controller.setEndValue(1.0);
  connect(&_controller, &QVariantAnimation::valueChanged, this, [this] { _frame(); });
  connect(&_controller, &QAbstractAnimation::finished, this, [this] {
    _completed = true;
    _frame();
    emit playingChanged();
  });
}

BoardCelebration::~BoardCelebration() { _controller.stop(); }

void BoardCelebration::setEvent(CelebrationEventPtr event) {
  if (event == _event) return;
  _event = std::move(event);
  // Identity decides: a new event object plays again even with equal fields.
  if (isComponentComplete()) start();
  _frame();
  emit eventChanged();
}

void BoardCelebration::setReduceMotion(bool reduce) {
  if (reduce == _reduceMotion) return;
  _reduceMotion = reduce;
  _frame();  // the duration changes only at the next start
  emit reduceMotionChanged();
}

bool BoardCelebration::playing() const {
  return _event && !_completed && _controller.state() != QAbstractAnimation::Stopped;
}

void BoardCelebration::start() {
  if (!_event) return;
  const bool was = playing();
  _controller.stop();
  _controller.setDuration(_reduceMotion ? 800 : (_event->matchOver ? 3200 : 1600));
  _completed = false;
  _controller.start();
  _syncTicking();
  if (was != playing()) emit playingChanged();
}

void BoardCelebration::_frame() {
  std::optional<CelebrationPainter> next;
  if (_event && !_completed && _controller.currentValue().isValid()) {
    next.emplace(_controller.currentValue().toDouble(), _event, _reduceMotion);
  }
  const bool repaint = next.has_value() != _painter.has_value() ||
                       (next && next->shouldRepaint(*_painter));
  _painter = std::move(next);
  if (!_painter) _frameImage = QImage();  // nothing more to draw until the next event
  if (repaint) {
    ++_repaints;
    update();
  }
}

void BoardCelebration::paint(QPainter* painter) {
  if (!_painter) return;
  // Drawn on one thread of the pool into an image of our own: straight onto the item, Qt would
  // hand each of the several hundred fills of a frame to the pool and wait for it.
  const double dpr = canvas::devicePixelRatio(*painter);
  const QSize device(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
  if (device.isEmpty()) return;
  if (_frameImage.size() != device) {
    _frameImage = QImage(device, QImage::Format_ARGB32_Premultiplied);
    _frameImage.setDevicePixelRatio(dpr);
  }
  const QSizeF size(width(), height());
  canvas::renderOnPool([this, size] {
    _frameImage.fill(Qt::transparent);
    QPainter p(&_frameImage);
    _painter->paint(p, size);
  });
  // The item was cleared to transparent: the frame replaces it, pixel for pixel.
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  canvas::drawDeviceImage(*painter, QPoint(0, 0), _frameImage);
  painter->restore();
}

void BoardCelebration::componentComplete() {
  QQuickPaintedItem::componentComplete();
  start();
}

void BoardCelebration::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change == ItemVisibleHasChanged || change == ItemSceneChange) _syncTicking();
}

// The animation ticks only while the overlay is shown.
void BoardCelebration::_syncTicking() {
  const bool shown = isVisible() && window() != nullptr;
  if (!shown && _controller.state() == QAbstractAnimation::Running) _controller.pause();
  if (shown && _controller.state() == QAbstractAnimation::Paused) _controller.resume();
}

}  // namespace ludo

/*
 * Plays an overlay for one event: an animation runs from 0 to 1, and each value it reports becomes
 * a painter for that moment, which asks for a repaint if it would look different from the last.
 * The scene graph step then draws that painter into an image and shows it as a texture. Playing
 * starts only once the component is complete.
 */
#include "rendering/board_celebration.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

#include "rendering/canvas/pooled_render.h"

namespace ludo {

BoardCelebration::BoardCelebration(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  setAcceptedMouseButtons(Qt::NoButton);
  _controller.setStartValue(0.0);
  _controller.setEndValue(1.0);
  connect(&_controller, &QVariantAnimation::valueChanged, this, [this] { _frame(); });
  connect(&_controller, &QAbstractAnimation::finished, this, [this] {
    // Set before the last _frame(), which then drops the painter and so clears the overlay.
    _completed = true;
    _frame();
    emit playingChanged();
  });
}

BoardCelebration::~BoardCelebration() {
  _controller.stop();
}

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
  // A paused run still counts as playing: hiding the overlay only pauses it.
  return _event && !_completed && _controller.state() != QAbstractAnimation::Stopped;
}

void BoardCelebration::start() {
  if (!_event) return;
  const bool was = playing();
  // start() does nothing on a running animation, so a replay has to stop it first.
  _controller.stop();
  // Reduced motion wins over the match's end: 800 ms then, not 3200.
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
  // The second test is reached only when both painters exist or neither does, so *_painter is
  // there whenever next is.
  const bool repaint =
      next.has_value() != _painter.has_value() || (next && next->shouldRepaint(*_painter));
  _painter = std::move(next);
  if (repaint) {
    ++_repaints;
    update();
  }
}

void BoardCelebration::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (_painter && newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* BoardCelebration::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
  const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QSize device(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
  if (!_painter || device.isEmpty()) {
    // The node goes before the texture it points to.
    delete node;
    _texture.reset();
    _frameImages = {};
    return nullptr;
  }
  QImage& frame = _frameImages[_nextFrame];
  // Two images take turns: the current texture may still share the last one's pixels, and painting
  // into a shared QImage would first copy it.
  _nextFrame = 1 - _nextFrame;
  if (frame.size() != device) {
    frame = QImage(device, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(dpr);
  }
  // Drawn on one thread of the pool: on this one, Qt would hand each of the several hundred
  // fills of a frame to the pool and wait for it.
  const QSizeF size(width(), height());
  canvas::renderOnPool([this, &frame, size] {
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    _painter->paint(painter, size);
  });
  auto* image = static_cast<QSGImageNode*>(node);
  if (!image) image = window()->createImageNode();
  // The texture shares the frame's pixels; the one before, and its frame's, are let go.
  std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(frame));
  // The node takes the new texture before the assignment below destroys the old one.
  image->setTexture(texture.get());
  _texture = std::move(texture);
  image->setRect(QRectF(0, 0, width(), height()));
  return image;
}

void BoardCelebration::componentComplete() {
  QQuickItem::componentComplete();
  // Plays an event set before completion, which setEvent() stored without starting.
  start();
}

void BoardCelebration::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemVisibleHasChanged || change == ItemSceneChange) _syncTicking();
}

// The animation ticks only while the overlay is shown.
void BoardCelebration::_syncTicking() {
  const bool shown = isVisible() && window() != nullptr;
  // A pause keeps the time reached, so the overlay resumes where it was hidden; a stopped
  // animation matches neither test and stays stopped.
  if (!shown && _controller.state() == QAbstractAnimation::Running) _controller.pause();
  if (shown && _controller.state() == QAbstractAnimation::Paused) _controller.resume();
}

}  // namespace ludo

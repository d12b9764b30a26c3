#include "rendering/dice_widget.h"

#include <QMouseEvent>
#include <QTouchEvent>

#include <cmath>
#include <numbers>

#include "rendering/accessibility.h"
#include "rendering/argb.h"
#include "rendering/box_shadow_item.h"
#include "rendering/dice_face.h"
#include "rendering/dice_ring.h"
#include "rendering/easing.h"

namespace ludo {

namespace {

constexpr int kRollMs = 500;
constexpr int kGlowMs = 1500;
constexpr double kFaceMargin = 0.25;  // of the die's size, room for the shadow and the pulse

// The raster engine that draws the scene blends a picture at its opacity truncated to whole
// 1/256 steps. A pulse frame within the same step would draw the same pixels; kept in those
// steps, such a frame sets nothing and nothing is drawn again.
double rasterOpacity(double opacity) {
  return std::floor(opacity * 256) / 256;
}

}  // namespace

DiceWidget::DiceWidget(QQuickItem* parent)
    : QQuickItem(parent),
      _random(QRandomGenerator::global()->generate()),
      _halo(new BoxShadowItem(this)),
      _ring(new DiceRing(this)),
      _cube(new DiceFace(this)) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptTouchEvents(true);
  _halo->setZ(-1);
  setImplicitSize(_size, _size);

  _rollController.setStartValue(0.0);
  _rollController.setEndValue(1.0);
  _rollController.setDuration(kRollMs);
  // The glow runs 0 to 1 and back; its curve is applied when it is read.
  _glowController.setStartValue(0.0);
  _glowController.setKeyValueAt(0.5, 1.0);
  _glowController.setEndValue(0.0);
  _glowController.setDuration(2 * kGlowMs);
  _glowController.setLoopCount(-1);

  connect(&_rollController, &QVariantAnimation::valueChanged, this, [this] {
    if (_rollController.state() == QAbstractAnimation::Running && _rolling) {
      _setFace(int(_random.bounded(1, 7)));
    }
    _redraw();
  });
  connect(&_rollController, &QAbstractAnimation::finished, this, [this] {
    _setFace(_value);
    _redraw();
  });
  connect(&_glowController, &QVariantAnimation::valueChanged, this, [this] { _pulse(); });
  connect(this, &QQuickItem::enabledChanged, this, [this] { _inputsChanged(false); });
  _start();
}

DiceWidget::~DiceWidget() {
  _rollController.stop();
  _glowController.stop();
}

void DiceWidget::setValue(int value) {
  if (value == _value) return;
  _value = value;
  _inputsChanged(false);
  emit valueChanged();
}

void DiceWidget::setRolling(bool rolling) {
  if (rolling == _rolling) return;
  const bool rose = rolling && !_rolling;
  _rolling = rolling;
  _inputsChanged(rose);
  emit rollingChanged();
}

void DiceWidget::setDieSize(double size) {
  if (size == _size) return;
  _size = size;
  setImplicitSize(size, size);
  _redraw();
  emit sizeChanged();
}

void DiceWidget::setReduceMotion(bool reduce) {
  if (reduce == _reduceMotion) return;
  _reduceMotion = reduce;
  _inputsChanged(false);
  emit reduceMotionChanged();
}

void DiceWidget::setColor(const QColor& color) {
  if (color == _color) return;
  _color = color;
  _redraw();
  emit colorChanged();
}

double DiceWidget::rollProgress() const {
  const QVariant v = _rollController.currentValue();
  return easeOutCubic().valueForProgress(v.isValid() ? v.toDouble() : 0);
}

double DiceWidget::glow() const {
  const QVariant v = _glowController.currentValue();
  return 0.3 + 0.5 * easeInOut().valueForProgress(v.isValid() ? v.toDouble() : 0);
}

double DiceWidget::cubeScale() const {
  return tumbling() ? 1 + 0.1 * std::sin(4 * std::numbers::pi * rollProgress()) : 1;
}

double DiceWidget::cubeAngle() const {
  return tumbling() ? 2 * std::numbers::pi * rollProgress() : 0;
}

void DiceWidget::componentComplete() {
  QQuickItem::componentComplete();
  _start();
}

// When the die is first put on screen: from QML once its properties are set, from C++ at once.
void DiceWidget::_start() {
  _rollController.stop();
  _setFace(_value);
  if (isEnabled() && !_reduceMotion) _startGlow();
  if (_rolling && !_reduceMotion) _rollController.start();
  _syncTicking();
  _redraw();
}

void DiceWidget::_inputsChanged(bool rollingRose) {
  if (!isComponentComplete()) return;
  if (rollingRose && !_reduceMotion) {
    _rollController.stop();
    _rollController.start();
  }
  if (!_rolling || _reduceMotion) _rollController.stop();
  if (!isEnabled() || _reduceMotion) {
    _glowController.stop();
  } else if (_glowController.state() != QAbstractAnimation::Running) {
    _startGlow();
  }
  if (!_rolling) _setFace(_value);
  _syncTicking();
  _redraw();
}

void DiceWidget::_startGlow() {
  // Carry on from where the pulse stood when it stopped.
  const int at = _glowController.currentLoopTime();
  _glowController.start();
  _glowController.setCurrentTime(at);
}

void DiceWidget::_setFace(int face) {
  if (face == _face && !accessibleName(_cube).isEmpty()) return;
  _face = face;
  setAccessible(_cube, QAccessible::Graphic, QStringLiteral("Rolled %1").arg(face));
  emit faceChanged();
}

// Animations tick only while the die is shown: they pause while it is hidden.
void DiceWidget::_syncTicking() {
  const bool shown = isVisible() && window() != nullptr;
  for (QVariantAnimation* animation : {&_rollController, &_glowController}) {
    if (!shown && animation->state() == QAbstractAnimation::Running) animation->pause();
    if (shown && animation->state() == QAbstractAnimation::Paused) animation->resume();
  }
}

void DiceWidget::_redraw() {
  const double side = _size;
  const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
  const bool enabled = isEnabled();
  // The pulse is the halo's and the ring's opacity alone: neither is painted again for it.
  _halo->setVisible(enabled);
  _ring->setVisible(enabled);
  if (enabled) _halo->setBox(box, {argb(0xFFFFB800), QPointF(0, 0), 20, 4, side / 2});
  const double margin = kFaceMargin * side;
  for (QQuickItem* item : {static_cast<QQuickItem*>(_ring), static_cast<QQuickItem*>(_cube)}) {
    item->setPosition(box.topLeft() - QPointF(margin, margin));
    item->setSize(QSizeF(side + 2 * margin, side + 2 * margin));
  }
  _ring->setMargin(margin);
  _cube->setMargin(margin);
  _cube->setCube(detail::DiceCubePainter(_face, _color, cubeAngle()), cubeScale());
  _pulse();
}

// A frame of the pulse: only the halo's and the ring's strength move.
void DiceWidget::_pulse() {
  const double g = glow();
  _halo->setOpacity(rasterOpacity(0.5 * g));
  _ring->setOpacity(rasterOpacity(g));
}

void DiceWidget::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemVisibleHasChanged || change == ItemSceneChange) _syncTicking();
}

void DiceWidget::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  _redraw();
}

void DiceWidget::mousePressEvent(QMouseEvent* event) {
  event->accept();
}

void DiceWidget::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (isEnabled() && contains(event->position())) emit tapped();
}

void DiceWidget::touchEvent(QTouchEvent* event) {
  event->accept();
  if (event->type() == QEvent::TouchEnd && isEnabled()) emit tapped();
}

}  // namespace ludo

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QVariantAnimation>

#include "rendering/argb.h"

namespace ludo {

class BoxShadowItem;
class DiceFace;
class DiceRing;

// The die of the game screen. A roll tumbles it for 500 ms with a random face on every frame and
// a size pulse, then it lands on its value; while it may be tapped (the item is enabled) it wears
// a slowly pulsing gold halo and ring, and a tap emits `tapped`.
class DiceWidget : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(bool rolling READ rolling WRITE setRolling NOTIFY rollingChanged)
  Q_PROPERTY(double size READ dieSize WRITE setDieSize NOTIFY sizeChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(int face READ face NOTIFY faceChanged)

 public:
  explicit DiceWidget(QQuickItem* parent = nullptr);
  ~DiceWidget() override;

  int value() const { return _value; }
  void setValue(int value);
  bool rolling() const { return _rolling; }
  void setRolling(bool rolling);
  double dieSize() const { return _size; }
  void setDieSize(double size);
  bool reduceMotion() const { return _reduceMotion; }
  void setReduceMotion(bool reduce);
  QColor color() const { return _color; }
  void setColor(const QColor& color);

  int face() const { return _face; }
  // r: the tumble's progress through its curve; g: the glow, 0.3..0.8.
  double rollProgress() const;
  double glow() const;
  bool tumbling() const { return _rolling && !_reduceMotion; }
  double cubeScale() const;
  double cubeAngle() const;

  // Seen by tests, which set the animations' time rather than wait.
  QVariantAnimation* rollController() { return &_rollController; }
  QVariantAnimation* glowController() { return &_glowController; }

 signals:
  void valueChanged();
  void rollingChanged();
  void sizeChanged();
  void reduceMotionChanged();
  void colorChanged();
  void faceChanged();
  void tapped();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void touchEvent(QTouchEvent* event) override;

 private:
  void _start();
  void _inputsChanged(bool rollingRose);
  void _setFace(int face);
  void _startGlow();
  void _redraw();
  void _pulse();
  void _syncTicking();

  int _value = 1;
  bool _rolling = false;
  double _size = 48;
  bool _reduceMotion = false;
  QColor _color = argb(0xFF149447);
  int _face = 1;

  QVariantAnimation _rollController;
  QVariantAnimation _glowController;
  QRandomGenerator _random;
  BoxShadowItem* _halo;
  DiceRing* _ring;
  DiceFace* _cube;
};

}  // namespace ludo

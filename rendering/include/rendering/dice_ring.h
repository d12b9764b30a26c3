#pragma once

#include <QQuickPaintedItem>

namespace ludo {

// The gold ring around the die while it may be tapped, drawn once at full strength: the pulse is
// the item's opacity, which the scene graph applies without painting the ring again. Laid out
// like the die's face item, `margin` past the box on every side.
class DiceRing : public QQuickPaintedItem {
  Q_OBJECT

 public:
  explicit DiceRing(QQuickItem* parent = nullptr);

  void setMargin(double margin);

  void paint(QPainter* painter) override;

 private:
  double _margin = 0;
};

}  // namespace ludo

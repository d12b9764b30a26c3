#pragma once

#include <QColor>
#include <QQuickPaintedItem>

#include "rendering/argb.h"
#include "rendering/dice_cube_painter.h"

namespace ludo {

// The die's cube in its box. The item reaches `margin` past the box on every side, so the cube's
// shadow and pulse are not cut off.
class DiceFace : public QQuickPaintedItem {
  Q_OBJECT

 public:
  explicit DiceFace(QQuickItem* parent = nullptr);

  void setMargin(double margin);
  // Repaints only when the painter or the ring differs.
  void setCube(const detail::DiceCubePainter& painter, double scale);

  const detail::DiceCubePainter& cube() const { return _cube; }
  double cubeScale() const { return _scale; }

  void paint(QPainter* painter) override;

 private:
  detail::DiceCubePainter _cube{1, argb(0xFF149447), 0};
  double _scale = 1;
  double _margin = 0;
};

}  // namespace ludo

#pragma once

#include <QQuickPaintedItem>

#include <memory>

#include "rendering/ludo_board_painter.h"

namespace ludo {

// The item the board painter draws on. It reaches past the board square by the margin that
// playable tokens on the edge cells overhang it (halo, ring, dots), so they are drawn whole; the
// board itself stays on its square, which the painter clips to its rounded corners.
class BoardCanvas : public QQuickPaintedItem {
  Q_OBJECT

 public:
  explicit BoardCanvas(QQuickItem* parent = nullptr);

  // Places the canvas around the board square (in the parent's coordinates).
  void setSquare(QPointF origin, double side);
  // How far the canvas reaches past each side of a board square of `side`.
  static double margin(double side);

  // Repaints only when the new painter differs from the current one.
  void setPainter(std::shared_ptr<const LudoBoardPainter> painter);
  const LudoBoardPainter* boardPainter() const { return _painter.get(); }

  void paint(QPainter* painter) override;

 private:
  std::shared_ptr<const LudoBoardPainter> _painter;
  double _side = 0;
  double _margin = 0;
};

}  // namespace ludo

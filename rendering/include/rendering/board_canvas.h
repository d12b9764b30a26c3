#pragma once

#include <QQuickPaintedItem>

#include <memory>

#include "rendering/ludo_board_painter.h"

namespace ludo {

// The square the board painter draws on, clipped to the board's rounded corners.
class BoardCanvas : public QQuickPaintedItem {
  Q_OBJECT

 public:
  explicit BoardCanvas(QQuickItem* parent = nullptr);

  // Repaints only when the new painter differs from the current one.
  void setPainter(std::shared_ptr<const LudoBoardPainter> painter);
  const LudoBoardPainter* boardPainter() const { return _painter.get(); }

  void paint(QPainter* painter) override;

 private:
  std::shared_ptr<const LudoBoardPainter> _painter;
};

}  // namespace ludo

#pragma once

#include <QSizeF>

class QPainter;

namespace ludo::detail {

// The white bow and arrow before a seat's capture count, in a 20 x 20 design space stretched to
// the size.
class BowArrowPainter {
 public:
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const BowArrowPainter&) const { return false; }
};

}  // namespace ludo::detail

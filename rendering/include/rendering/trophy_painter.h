#pragma once

#include <QSizeF>

class QPainter;

namespace ludo::detail {

// The gold cup of the winner's view, drawn in a 100 x 100 design space stretched to the size.
// (Named without the leading underscore: an underscore and a capital is reserved in C++.)
class TrophyPainter {
 public:
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const TrophyPainter&) const { return false; }
};

}  // namespace ludo::detail

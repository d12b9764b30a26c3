#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <memory>

#include "ludo_core/celebration_event.h"

class QPainter;

namespace ludo {

// One frame of the celebration: streamers along a golden-angle spiral from the board's centre
// and, when the match is over, five firework bursts. Immutable, built anew for every frame.
class CelebrationPainter {
 public:
  CelebrationPainter(double progress, std::shared_ptr<const CelebrationEvent> event,
                     bool reduceMotion);

  bool shouldRepaint(const CelebrationPainter& old) const;
  void paint(QPainter& painter, QSizeF size) const;

  // Colour i (0..4) of the celebration: the seat's colour, gold, white, pink, cyan.
  QColor colorAt(int index) const;

  // Burst time e of burst j at pose a, before the 0..1 limit; a burst shows while 0 < e < 1.
  static double burstTime(double pose, int burst) { return 1.55 * pose - 0.12 * burst; }
  double pose() const { return _reduceMotion ? 0.3 : _progress; }

 private:
  void _spark(QPainter& painter, QPointF centre, const QColor& color, double size) const;

  double _progress;
  std::shared_ptr<const CelebrationEvent> _event;
  bool _reduceMotion;
};

}  // namespace ludo

#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <vector>

class QPainter;

namespace ludo::detail {

// Draws the die as a lit, rounded three-dimensional cube turned by its tumble angle: one vertex
// mesh for the body over a soft shadow, then the pips of the faces turned towards the viewer.
// (Named without the leading underscore: an underscore and a capital is reserved in C++.)
class DiceCubePainter {
 public:
  struct Point3 {
    double x, y, z;
  };

  DiceCubePainter(int value, QColor color, double angle);

  int value() const { return _value; }
  QColor color() const { return _color; }
  double angle() const { return _angle; }

  bool shouldRepaint(const DiceCubePainter& old) const;
  // The die at rest (angle 0) is the same picture on every frame, while its ring pulses around
  // it: it is drawn once per size and place and then shown from the sprite cache.
  void paint(QPainter& painter, QSizeF size) const;

  // Pip centres of a pip count, as (u, v) across a face.
  static std::vector<QPointF> _dots(int count);

  // The pip counts of the six faces in table order: front, back, right, left, top, bottom.
  static std::array<int, 6> facePips(int value);

  // The local steps of paint, public for their tests.
  Point3 rotate(Point3 p) const;
  static QPointF project(Point3 p, double w, double h);

 private:
  void _paintCube(QPainter& painter, QSizeF size) const;

  int _value;
  QColor _color;
  double _angle;
};

}  // namespace ludo::detail

#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;

namespace ludo::canvas {

// A triangle list with one colour per vertex: every pixel whose centre lies in a triangle takes
// the colour interpolated (barycentrically, per channel) from the triangle's three vertices.
// Later triangles are drawn over earlier ones; the result goes over what the painter holds.
class VertexMesh {
 public:
  struct Vertex {
    QPointF point;
    QRgb color;  // not premultiplied
  };

  // Aliased: hard triangle edges. SmoothConvexOutline: the outline of the whole mesh is
  // antialiased, for meshes whose union is convex (a die, a disc).
  enum class Edges { Aliased, SmoothConvexOutline };

  void reserve(int triangles) { _vertices.reserve(3 * size_t(triangles)); }
  void clear() { _vertices.clear(); }
  void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  int triangleCount() const { return int(_vertices.size() / 3); }
  bool isEmpty() const { return _vertices.empty(); }

  void draw(QPainter& painter, Edges edges = Edges::Aliased) const;

  // The mesh mapped by `toDevice`, rasterised into a premultiplied image covering `deviceBounds`.
  QImage rasterize(const QTransform& toDevice, Edges edges, QRect* deviceBounds) const;

 private:
  std::vector<Vertex> _vertices;
};

}  // namespace ludo::canvas

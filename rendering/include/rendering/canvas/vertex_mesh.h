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

  void reserve(int triangles) { _indices.reserve(3 * size_t(triangles)); }
  void clear() {
    _vertices.clear();
    _indices.clear();
  }
  void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
  // A vertex that triangles share: added once, then named by the index returned. Every vertex
  // added counts towards the mesh's extent and outline, so only those of triangles are added.
  int addVertex(const Vertex& v) {
    _vertices.push_back(v);
    return int(_vertices.size()) - 1;
  }
  void addTriangle(int a, int b, int c) { _indices.insert(_indices.end(), {a, b, c}); }
  int triangleCount() const { return int(_indices.size() / 3); }
  bool isEmpty() const { return _indices.empty(); }

  void draw(QPainter& painter, Edges edges = Edges::Aliased) const;

  // The mesh mapped by `toDevice`, rasterised into a premultiplied image covering `deviceBounds`,
  // with `margin` transparent pixels more on every side for what is to be drawn over it.
  QImage rasterize(const QTransform& toDevice, Edges edges, QRect* deviceBounds,
                   int margin = 0) const;

 private:
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;  // three per triangle
};

}  // namespace ludo::canvas

// The die as it was drawn before its rasteriser and painter were made fast: a straightforward
// per-row barycentric fill, an outline pass over a full copy and every sample computed with its
// own trigonometry. Kept verbatim so the fast path can be compared with it pixel by pixel.
#include "die_reference.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "rendering/argb.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/device_image.h"
#include "rendering/dice_cube_painter.h"

namespace ludo::testing_support {

using detail::DiceCubePainter;

namespace {

// Colour channels as floats from 0 to 255, not premultiplied, so they can be interpolated across a
// triangle before blendPixel multiplies by alpha.
struct Channels {
  float a, r, g, b;
};

Channels channels(QRgb c) {
  return {float(qAlpha(c)), float(qRed(c)), float(qGreen(c)), float(qBlue(c))};
}

// Writes a straight colour over a premultiplied pixel (source over).
inline void blendPixel(QRgb* pixel, float a, float r, float g, float b) {
  // Interpolated values can fall slightly outside 0 to 255 at a triangle's edge, so they are
  // rounded and then clamped.
  const int ia = std::clamp(int(a + 0.5f), 0, 255);
  if (ia == 0) return;
  const float k = ia / 255.0f;
  // Clamping to ia keeps the premultiplied rule that no colour exceeds its alpha. With a = 128 and
  // r = 200, k is 0.502 and pr becomes 100.
  const int pr = std::clamp(int(r * k + 0.5f), 0, ia);
  const int pg = std::clamp(int(g * k + 0.5f), 0, ia);
  const int pb = std::clamp(int(b * k + 0.5f), 0, ia);
  if (ia == 255) {
    *pixel = qRgba(pr, pg, pb, 255);
    return;
  }
  const QRgb d = *pixel;
  // The pixel below keeps the remaining share, with integer division rounding down. For ia = 128,
  // an old red of 100 adds 100 * 127 / 255 = 49.
  const int inv = 255 - ia;
  *pixel = qRgba(pr + qRed(d) * inv / 255, pg + qGreen(d) * inv / 255, pb + qBlue(d) * inv / 255,
                 ia + qAlpha(d) * inv / 255);
}

// Fills by solving, for each row, the range of x where all three weights are non-negative, then
// blending the interpolated colour at each pixel centre. Either winding works, because dividing by
// the signed area makes the weights positive inside.
void fillTriangle(QImage& image, QPointF p0, QPointF p1, QPointF p2, QRgb c0, QRgb c1, QRgb c2) {
  const double area = (p1.x() - p0.x()) * (p2.y() - p0.y()) - (p1.y() - p0.y()) * (p2.x() - p0.x());
  // Written as a negated comparison so that a NaN area is rejected together with a degenerate
  // triangle.
  if (!(std::abs(area) > 1e-12)) return;
  const int minY = std::max(0, int(std::floor(std::min({p0.y(), p1.y(), p2.y()}))));
  const int maxY = std::min(image.height() - 1, int(std::ceil(std::max({p0.y(), p1.y(), p2.y()}))));
  const double minXf = std::min({p0.x(), p1.x(), p2.x()});
  const double maxXf = std::max({p0.x(), p1.x(), p2.x()});
  const Channels k0 = channels(c0), k1 = channels(c1), k2 = channels(c2);
  const double inv = 1.0 / area;
  // Barycentric weights are affine in x: w = a + b x on each row. A small tolerance keeps shared
  // edges free of cracks.
  struct Edge {
    QPointF a, b;
  };
  // The first edge gives the weight of p0 and the second that of p1, each being the edge opposite
  // its vertex.
  const Edge edges[2] = {{p1, p2}, {p2, p0}};
  for (int y = minY; y <= maxY; ++y) {
    const double cy = y + 0.5;
    double lo = std::max(0.0, std::floor(minXf)),
           hi = std::min(image.width() - 1.0, std::ceil(maxXf));
    double wa[2], wb[2];
    for (int e = 0; e < 2; ++e) {
      const QPointF a = edges[e].a, b = edges[e].b;
      // For (0,0), (4,0), (0,4) the doubled area is 16. On row 0, where cy is 0.5, the first
      // weight is 0.875 - 0.25x, which gives 0.75 at the centre of pixel 0.
      wb[e] = -(b.y() - a.y()) * inv;
      wa[e] = ((b.x() - a.x()) * (cy - a.y()) + (b.y() - a.y()) * a.x()) * inv;
    }
    // The third weight is 1 - w0 - w1.
    const double a2 = 1 - wa[0] - wa[1], b2 = -wb[0] - wb[1];
    for (auto [a, b] : {std::pair{wa[0], wb[0]}, std::pair{wa[1], wb[1]}, std::pair{a2, b2}}) {
      // a + b (x + 0.5) >= -eps
      if (std::abs(b) < 1e-15) {
        // The weight is constant along this row, so a negative one puts the whole row outside.
        // Later edges can only raise lo or lower hi, so the range stays empty.
        if (a < -1e-9) lo = hi + 1;
        continue;
      }
      // Solves for the pixel index whose centre meets the edge. In the triangle above, the first
      // weight ends at x = 3.5, so the bound is just over 3 and pixel 3 is still filled.
      const double bound = (-1e-9 - a) / b - 0.5;
      if (b > 0) {
        lo = std::max(lo, std::ceil(bound));
      } else {
        hi = std::min(hi, std::floor(bound));
      }
    }
    if (lo > hi) continue;
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = int(lo); x <= int(hi); ++x) {
      const double cx = x + 0.5;
      const float f0 = float(wa[0] + wb[0] * cx);
      const float f1 = float(wa[1] + wb[1] * cx);
      const float f2 = 1.0f - f0 - f1;
      blendPixel(row + x, k0.a * f0 + k1.a * f1 + k2.a * f2, k0.r * f0 + k1.r * f1 + k2.r * f2,
                 k0.g * f0 + k1.g * f1 + k2.g * f2, k0.b * f0 + k1.b * f1 + k2.b * f2);
    }
  }
}

// Builds the hull as two monotone chains over points sorted by x, then y. It needs at least one
// point, since size() - 1 would wrap on an empty list; referenceRasterize returns early when no
// point is finite.
QPolygonF convexHull(std::vector<QPointF> points) {
  std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) {
    return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
  });
  auto cross = [](QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
  };
  std::vector<QPointF> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    // A new point first removes earlier ones that do not turn the right way, including collinear
    // and repeated points. From (0,0), (1,0), (2,0) the middle one is dropped.
    hull[k++] = points[i];
  }
  // Walks back from the second last point to the first. The limit t protects the finished first
  // chain from being popped.
  for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The second chain ends on the starting point again, so the last entry is removed. A single
  // point leaves an empty hull.
  hull.resize(k > 0 ? k - 1 : 0);
  return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// Antialiases the mesh's outline: pixels the hull only partly covers take the colour of a covered
// neighbour, weighted by the coverage.
void smoothOutline(QImage& image, const QPolygonF& hull, QPoint origin) {
  QImage coverage(image.size(), QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter p(&coverage);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The hull is in device coordinates while the image begins at origin, so the mask has to be
    // shifted by the same amount.
    p.translate(-origin);
    p.drawPolygon(hull);
  }
  // Neighbours are read from this copy, because the rows above have already been scaled by their
  // coverage in the image itself.
  const QImage source = image.copy();
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    const uchar* cover = coverage.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int c = cover[x];
      if (c == 255) continue;
      QRgb colour = in[x];
      // The hull touches this pixel but no triangle covered its centre. The first filled
      // neighbour, searched from the top left, lends its colour.
      if (qAlpha(colour) == 0 && c > 0) {
        for (int dy = -1; dy <= 1 && qAlpha(colour) == 0; ++dy) {
          const int ny = y + dy;
          if (ny < 0 || ny >= h) continue;
          const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(ny));
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            if (nx >= 0 && nx < w && qAlpha(line[nx]) != 0) {
              colour = line[nx];
              break;
            }
          }
        }
      }
      // All four channels are scaled alike, so the pixel stays premultiplied. Coverage 0 clears
      // anything the fill tolerance left outside the hull.
      out[x] = qRgba(qRed(colour) * c / 255, qGreen(colour) * c / 255, qBlue(colour) * c / 255,
                     qAlpha(colour) * c / 255);
    }
  }
}

using Point3 = DiceCubePainter::Point3;

// Corners 0 to 3 are the near side, clockwise on screen from the top left with y pointing down; 4
// to 7 lie behind them in the same order.
constexpr std::array<Point3, 8> kCorners{{{-1, -1, 1},
                                          {1, -1, 1},
                                          {1, 1, 1},
                                          {-1, 1, 1},
                                          {-1, -1, -1},
                                          {1, -1, -1},
                                          {1, 1, -1},
                                          {-1, 1, -1}}};

// Front, back, right, left, top, bottom, the order facePips uses. Corners run clockwise seen from
// outside, which makes the projected cross product positive for a face towards the viewer. Entries
// 1 and 3 span the face from entry 0.
constexpr std::array<std::array<int, 4>, 6> kFaces{
    {{0, 1, 2, 3}, {5, 4, 7, 6}, {1, 5, 6, 2}, {4, 0, 3, 7}, {4, 5, 1, 0}, {3, 2, 6, 7}}};

constexpr int kSteps = 16;  // a face is sampled on a 17 x 17 grid

Point3 add(Point3 a, Point3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3 sub(Point3 a, Point3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3 mul(Point3 a, double k) {
  return {a.x * k, a.y * k, a.z * k};
}

// Straight colour from 0 to 1 with alpha first, so {1, 0, 0, 0} is opaque black.
struct Rgba {
  double a, r, g, b;
};

Rgba lerp(Rgba c, Rgba d, double t) {
  auto mix = [t](double x, double y) { return std::clamp(x + (y - x) * t, 0.0, 1.0); };
  return {mix(c.a, d.a), mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b)};
}

QRgb toRgb(Rgba c) {
  auto byte = [](double v) { return int(std::lround(v * 255)); };
  return qRgba(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// One grid point of the surface: v is the rotated position whose z orders the triangles, q is
// where it lands on the canvas.
struct Sample {
  Point3 v;
  QPointF q;
  QRgb color;
};

// Depth is the sum of the three z values; dividing by three would not change the order. The
// indices point into the sample array shared by all faces.
struct Triangle {
  double depth;
  int face;
  int i0, i1, i2;
};

}  // namespace

// Treats the vertices as a list of separate triangles in painting order, later ones over earlier
// ones. The returned image covers just the mesh, and deviceBounds tells where it belongs; both are
// empty when no vertex is finite.
QImage referenceRasterize(const std::vector<canvas::VertexMesh::Vertex>& _vertices,
                          const QTransform& toDevice, bool smooth, QRect* deviceBounds) {
  if (_vertices.empty()) {
    *deviceBounds = QRect();
    return QImage();
  }
  std::vector<QPointF> mapped;
  mapped.reserve(_vertices.size());
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const canvas::VertexMesh::Vertex& v : _vertices) {
    const QPointF p = toDevice.map(v.point);
    mapped.push_back(p);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
    minX = std::min(minX, p.x());
    minY = std::min(minY, p.y());
    maxX = std::max(maxX, p.x());
    maxY = std::max(maxY, p.y());
  }
  if (minX > maxX) {
    *deviceBounds = QRect();
    return QImage();
  }
  // Leaves a spare pixel around the mesh for the outline. An x range of 10.3 to 20.2 starts at 9
  // and gets a width of 13, covering pixels 9 to 21.
  const QPoint origin(int(std::floor(minX)) - 1, int(std::floor(minY)) - 1);
  const QSize size(int(std::ceil(maxX)) + 1 - origin.x(), int(std::ceil(maxY)) + 1 - origin.y());
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  const QPointF shift(-origin.x(), -origin.y());
  for (size_t i = 0; i + 2 < mapped.size(); i += 3) {
    fillTriangle(image, mapped[i] + shift, mapped[i + 1] + shift, mapped[i + 2] + shift,
                 _vertices[i].color, _vertices[i + 1].color, _vertices[i + 2].color);
  }
  if (smooth) {
    std::vector<QPointF> finite;
    finite.reserve(mapped.size());
    for (QPointF p : mapped) {
      // A NaN would break the ordering that the hull's sort depends on.
      if (std::isfinite(p.x()) && std::isfinite(p.y())) finite.push_back(p);
    }
    smoothOutline(image, convexHull(finite), origin);
  }
  *deviceBounds = QRect(origin, size);
  return image;
}

// Paints back to front: the blurred shadow, the shaded rounded body as one triangle mesh, then the
// pips on the faces turned to the viewer.
void paintReferenceDie(QPainter& painter, int _value, QColor _color, double _angle, QSizeF size) {
  const DiceCubePainter die(_value, _color, _angle);
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  std::array<Point3, 8> turned{};
  for (int i = 0; i < 8; ++i) turned[i] = die.rotate(kCorners[i]);
  std::array<int, 6> order{0, 1, 2, 3, 4, 5};
  std::array<double, 6> depth{};
  for (int f = 0; f < 6; ++f) {
    for (int c : kFaces[f]) depth[f] += turned[c].z;
  }
  // Larger z is nearer, so far faces come first. Upright, the depths are -4 for the back, 0 for
  // the four sides and 4 for the front; the stable sort keeps the sides in index order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] < depth[b]; });

  QPainterPath shadow;
  shadow.addEllipse(QPointF(0.52 * w, 0.93 * h), 0.4 * w, 0.065 * h);
  canvas::BlurMask::fillPath(painter, shadow, QColor(0, 0, 0, 102), 0.07 * w);

  const Rgba black{1, 0, 0, 0};
  const Rgba white{1, 1, 1, 1};
  const Rgba body{_color.alphaF(), _color.redF(), _color.greenF(), _color.blueF()};
  constexpr int kRow = kSteps + 1;
  std::vector<Sample> samples(6 * kRow * kRow);
  std::vector<Triangle> triangles;
  // The grids hold 3072 triangles in total. Half of that is reserved, and the vector grows if more
  // pass the facing test.
  triangles.reserve(6 * kSteps * kSteps);
  for (int f : order) {
    const auto& face = kFaces[f];
    const Point3 c0 = kCorners[face[0]];
    const Point3 du = sub(kCorners[face[1]], c0);
    const Point3 dv = sub(kCorners[face[3]], c0);
    Sample* out = &samples[f * kRow * kRow];
    for (int j = 0; j <= kSteps; ++j) {
      for (int k = 0; k <= kSteps; ++k) {
        const Point3 p = add(c0, add(mul(du, double(k) / kSteps), mul(dv, double(j) / kSteps)));
        // Rounds the cube by clamping the point to an inner box and stepping 0.34 out from there.
        // On flat parts 0.66 + 0.34 gives back 1, while the corner (1, 1, 1) is drawn in to about
        // 0.856 on each axis.
        const Point3 core{std::clamp(p.x, -0.66, 0.66), std::clamp(p.y, -0.66, 0.66),
                          std::clamp(p.z, -0.66, 0.66)};
        const Point3 d = sub(p, core);
        // The length cannot be zero, because a point on a face has one coordinate at 1 or -1,
        // outside the inner box.
        const Point3 n = mul(d, 1 / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        const Point3 surface = add(core, mul(n, 0.34));
        const Point3 normal = die.rotate(n);
        const Point3 v = die.rotate(surface);
        // Uses the rotated normal, so the light stays fixed at the upper left while the die turns.
        const double diffuse = std::max(0.0, -0.36 * normal.x - 0.64 * normal.y + 0.68 * normal.z);
        const double specular =
            std::pow(std::max(0.0, -0.2 * normal.x - 0.35 * normal.y + 0.915 * normal.z), 36);
        const double rim =
            std::pow(std::max(0.0, 0.42 * normal.x - 0.18 * normal.y + 0.889 * normal.z), 10);
        const Rgba base = lerp(black, body, 0.48 + 0.52 * diffuse);
        // A front facing normal has diffuse 0.68, so the body is mixed at 0.83. Its specular 0.04
        // and rim 0.31 then add about 9 percent white.
        const Rgba lit = lerp(base, white, std::clamp(0.8 * specular + 0.18 * rim, 0.0, 1.0));
        out[kRow * j + k] = {v, DiceCubePainter::project(v, w, h), toRgb(lit)};
      }
    }
    const int offset = f * kRow * kRow;
    for (int j = 0; j < kSteps; ++j) {
      for (int k = 0; k < kSteps; ++k) {
        const int i = kRow * j + k;
        // Splits each grid cell along the diagonal from i to i + 18, with both halves wound like
        // the face.
        for (const auto& tri : {std::array<int, 3>{i, i + 1, i + kRow + 1},
                                std::array<int, 3>{i, i + kRow + 1, i + kRow}}) {
          const QPointF q0 = out[tri[0]].q, q1 = out[tri[1]].q, q2 = out[tri[2]].q;
          const double cross =
              (q1.x() - q0.x()) * (q2.y() - q0.y()) - (q1.y() - q0.y()) * (q2.x() - q0.x());
          if (!(cross > 0) && !std::isnan(cross)) continue;
          triangles.push_back({out[tri[0]].v.z + out[tri[1]].v.z + out[tri[2]].v.z, f,
                               offset + tri[0], offset + tri[1], offset + tri[2]});
        }
      }
    }
  }
  // There is no depth buffer, so nearer triangles must be drawn last across all faces together.
  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });
  std::vector<canvas::VertexMesh::Vertex> mesh;
  for (const Triangle& t : triangles) {
    for (int i : {t.i0, t.i1, t.i2}) mesh.push_back({samples[i].q, samples[i].color});
  }
  QRect bounds;
  // The mesh is rasterised in device pixels, and the image then takes the painter's pixel ratio so
  // that it is not scaled again when drawn.
  QImage image = referenceRasterize(mesh, painter.deviceTransform(), true, &bounds);
  image.setDevicePixelRatio(canvas::devicePixelRatio(painter));
  if (!image.isNull()) canvas::drawDeviceImage(painter, bounds.topLeft(), image);

  const std::array<int, 6> pips = DiceCubePainter::facePips(_value);
  QPen outline(QColor::fromRgbF(0, 0, 0, 0.22f), 0.012 * w);
  for (int f : order) {
    const auto& face = kFaces[f];
    const QPointF q0 = DiceCubePainter::project(turned[face[0]], w, h);
    const QPointF q1 = DiceCubePainter::project(turned[face[1]], w, h);
    const QPointF q2 = DiceCubePainter::project(turned[face[2]], w, h);
    const QPointF e1 = q1 - q0;
    const QPointF e2 = q2 - q1;
    const double cross = e1.x() * e2.y() - e1.y() * e2.x();
    // The same facing test as for the mesh, so hidden faces get no pips.
    if (!(cross > 0) && !std::isnan(cross)) continue;
    const Point3 t0 = turned[face[0]];
    const Point3 tu = sub(turned[face[1]], t0);
    const Point3 tv = sub(turned[face[3]], t0);
    for (QPointF dot : DiceCubePainter::_dots(pips[f])) {
      QPainterPath pip;
      for (int m = 0; m < 25; ++m) {
        const double theta = m * std::numbers::pi / 12;
        // Pips are laid on the plain cube face. The outermost reach u = 0.175, which is -0.65 on
        // the cube and still inside the flat part that ends at 0.66.
        const double u = dot.x() + 0.075 * std::cos(theta);
        const double v = dot.y() + 0.075 * std::sin(theta);
        // Projecting each point of the circle gives the pip the perspective of its face.
        const QPointF p = DiceCubePainter::project(add(t0, add(mul(tu, u), mul(tv, v))), w, h);
        if (m == 0) {
          pip.moveTo(p);
        } else {
          pip.lineTo(p);
        }
      }
      pip.closeSubpath();
      // The gradient runs across the pip's own box, so its grey corner stays at the upper left of
      // the screen whichever way the face is turned.
      const QRectF box = pip.boundingRect();
      QLinearGradient fill(box.topLeft(), box.bottomRight());
      fill.setColorAt(0, argb(0xFFB5BBBD));
      fill.setColorAt(0.5, argb(0xFFFFFFFF));
      fill.setColorAt(1, argb(0xFFFFFFFF));
      painter.fillPath(pip, fill);
      painter.strokePath(pip, outline);
    }
  }
  painter.restore();
}

}  // namespace ludo::testing_support

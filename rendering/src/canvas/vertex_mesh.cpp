#include "rendering/canvas/vertex_mesh.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

#include "rendering/canvas/device_image.h"

namespace ludo::canvas {

namespace {

struct Channels {
  float a, r, g, b;
};

Channels channels(QRgb c) {
  return {float(qAlpha(c)), float(qRed(c)), float(qGreen(c)), float(qBlue(c))};
}

// Writes a straight colour over a premultiplied pixel (source over).
inline void blendPixel(QRgb* pixel, float a, float r, float g, float b) {
  const int ia = std::clamp(int(a + 0.5f), 0, 255);
  if (ia == 0) return;
  const float k = ia / 255.0f;
  const int pr = std::clamp(int(r * k + 0.5f), 0, ia);
  const int pg = std::clamp(int(g * k + 0.5f), 0, ia);
  const int pb = std::clamp(int(b * k + 0.5f), 0, ia);
  if (ia == 255) {
    *pixel = qRgba(pr, pg, pb, 255);
    return;
  }
  const QRgb d = *pixel;
  const int inv = 255 - ia;
  *pixel = qRgba(pr + qRed(d) * inv / 255, pg + qGreen(d) * inv / 255, pb + qBlue(d) * inv / 255,
                 ia + qAlpha(d) * inv / 255);
}

// Rows of premultiplied pixels the mesh is drawn into, whether a QImage's or our reused buffer.
struct Target {
  QRgb* bits;
  qsizetype stride;  // in pixels
  int width, height;
  QRgb* row(int y) const { return bits + y * stride; }
};

inline int roundChannel(float v) {
  return std::clamp(int(v + 0.5f), 0, 255);
}

// Floor and ceiling of a value already limited to a small range: the library calls cost more
// than a small triangle's row.
inline int floorSmall(double v) {
  const int i = int(v);
  return i - (v < i);
}

inline int ceilSmall(double v) {
  const int i = int(v);
  return i + (v > i);
}

// How far outside its edges a pixel centre may lie and still be the triangle's: shared edges
// then leave no crack between neighbours.
constexpr double kEdgeSlack = 1e-8;

// Fills the pixels whose centres lie in the triangle, each with the colour interpolated from the
// corners. The triangle is walked from its top corner down: on each row its left and right edges
// bound the pixels, and the colour steps along the row.
void fillTriangle(const Target& image, QPointF p0, QPointF p1, QPointF p2, QRgb c0, QRgb c1,
                  QRgb c2) {
  const double area = (p1.x() - p0.x()) * (p2.y() - p0.y()) - (p1.y() - p0.y()) * (p2.x() - p0.x());
  if (!(std::abs(area) > 1e-12) || !std::isfinite(area)) return;
  // Many of a small mesh's triangles are slivers between pixel centres: no centre in the box
  // around them, nothing to draw.
  const double w = image.width, h = image.height;
  const double left = std::min({p0.x(), p1.x(), p2.x()}),
               right = std::max({p0.x(), p1.x(), p2.x()});
  if (ceilSmall(std::clamp(left - kEdgeSlack - 0.5, -1.0, w)) >
      floorSmall(std::clamp(right + kEdgeSlack - 0.5, -1.0, w))) {
    return;
  }
  // The corners from top to bottom: a, b, c.
  struct Corner {
    double x, y;
    QRgb colour;
  };
  Corner a{p0.x(), p0.y(), c0}, b{p1.x(), p1.y(), c1}, c{p2.x(), p2.y(), c2};
  if (b.y < a.y) std::swap(a, b);
  if (c.y < b.y) std::swap(b, c);
  if (b.y < a.y) std::swap(a, b);
  const int minY = std::max(0, ceilSmall(std::clamp(a.y - 0.5 - kEdgeSlack, -1.0, h)));
  const int maxY =
      std::min(image.height - 1, floorSmall(std::clamp(c.y - 0.5 + kEdgeSlack, -1.0, h)));
  if (minY > maxY) return;
  // The long edge runs from a to c, the short ones from a to b and from b to c.
  const double longSlope = (c.x - a.x) / (c.y - a.y);
  const bool upperFlat = !(b.y > a.y), lowerFlat = !(c.y > b.y);
  const double upperSlope = upperFlat ? 0 : (b.x - a.x) / (b.y - a.y);
  const double lowerSlope = lowerFlat ? 0 : (c.x - b.x) / (c.y - b.y);
  // The long edge lies left of b or right of it for the whole triangle.
  const bool longOnLeft = a.x + (b.y - a.y) * longSlope < b.x;
  // Each channel as an affine function of the position: its value at a, and its steps across and
  // down the screen.
  const Channels ka = channels(a.colour), kb = channels(b.colour), kc = channels(c.colour);
  const double inv = 1.0 / ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
  auto across = [&](float va, float vb, float vc) {
    return float(((vb - va) * cy - (vc - va) * by) * inv);
  };
  auto down = [&](float va, float vb, float vc) {
    return float(((vc - va) * bx - (vb - va) * cx) * inv);
  };
  const float stepR = across(ka.r, kb.r, kc.r), stepG = across(ka.g, kb.g, kc.g);
  const float stepB = across(ka.b, kb.b, kc.b), downR = down(ka.r, kb.r, kc.r);
  const float downG = down(ka.g, kb.g, kc.g), downB = down(ka.b, kb.b, kc.b);
  const bool opaque = qAlpha(c0) == 255 && qAlpha(c1) == 255 && qAlpha(c2) == 255;
  // Alpha stays 255 across an opaque triangle.
  const float stepA = opaque ? 0 : across(ka.a, kb.a, kc.a);
  const float downA = opaque ? 0 : down(ka.a, kb.a, kc.a);
  for (int y = minY; y <= maxY; ++y) {
    const double centre = y + 0.5;
    const double along = a.x + (centre - a.y) * longSlope;
    const double shortX = (centre < b.y && !upperFlat) || lowerFlat
                              ? a.x + (centre - a.y) * upperSlope
                              : b.x + (centre - b.y) * lowerSlope;
    const double from = longOnLeft ? along : shortX, to = longOnLeft ? shortX : along;
    const int x0 = std::max(0, ceilSmall(std::clamp(from - kEdgeSlack - 0.5, -1.0, w)));
    const int x1 =
        std::min(image.width - 1, floorSmall(std::clamp(to + kEdgeSlack - 0.5, -1.0, w)));
    if (x0 > x1) continue;
    const double dx = x0 + 0.5 - a.x, dy = centre - a.y;
    float r = float(ka.r + stepR * dx + downR * dy);
    float g = float(ka.g + stepG * dx + downG * dy);
    float bl = float(ka.b + stepB * dx + downB * dy);
    QRgb* out = image.row(y);
    if (opaque && x1 - x0 >= 6) {
      // Long runs step in 16.16 fixed point, with the half for rounding folded in, when the
      // channels stay within a byte along the whole run, as inside a triangle they do.
      auto fixed = [](float v) { return qint64(std::floor(double(v) * 65536 + 32768)); };
      const qint64 r0 = fixed(r), g0 = fixed(g), b0 = fixed(bl);
      const qint64 rs = qint64(double(stepR) * 65536), gs = qint64(double(stepG) * 65536),
                   bs = qint64(double(stepB) * 65536);
      const qint64 n = x1 - x0;
      auto within = [n](qint64 v, qint64 s) {
        constexpr qint64 kTop = qint64(256) << 16;
        return v >= 0 && v < kTop && v + s * n >= 0 && v + s * n < kTop;
      };
      if (within(r0, rs) && within(g0, gs) && within(b0, bs)) {
        quint32 ri = quint32(r0), gi = quint32(g0), bi = quint32(b0);
        for (int x = x0; x <= x1; ++x) {
          out[x] = 0xFF000000u | (ri >> 16) << 16 | (gi >> 16) << 8 | bi >> 16;
          ri += quint32(rs);
          gi += quint32(gs);
          bi += quint32(bs);
        }
        continue;
      }
    }
    if (opaque) {
      for (int x = x0; x <= x1; ++x) {
        out[x] = 0xFF000000u | QRgb(roundChannel(r)) << 16 | QRgb(roundChannel(g)) << 8 |
                 QRgb(roundChannel(bl));
        r += stepR;
        g += stepG;
        bl += stepB;
      }
      continue;
    }
    float al = float(ka.a + stepA * dx + downA * dy);
    for (int x = x0; x <= x1; ++x) {
      blendPixel(out + x, al, r, g, bl);
      al += stepA;
      r += stepR;
      g += stepG;
      bl += stepB;
    }
  }
}

// The points that may be corners of the convex hull: all but those strictly inside the octagon
// through the extremes in eight directions, which no hull can have as corners. Most of a mesh's
// points lie inside it, and the hull's sort then has far fewer to order.
std::vector<QPointF> hullCandidates(const std::vector<QPointF>& points) {
  if (points.size() < 9) return points;
  // The extremes in directions a quarter of a right angle apart, turning from +x towards +y:
  // x, x + y, y, y - x, -x, -x - y, -y, x - y.
  std::array<size_t, 8> extreme{};
  std::array<double, 8> best;
  best.fill(-1e300);
  for (size_t i = 0; i < points.size(); ++i) {
    const double x = points[i].x(), y = points[i].y();
    const double reach[8] = {x, x + y, y, y - x, -x, -x - y, -y, x - y};
    for (size_t d = 0; d < 8; ++d) {
      if (reach[d] > best[d]) {
        best[d] = reach[d];
        extreme[d] = i;
      }
    }
  }
  // The octagon's sides of some length, each as a point and a direction.
  struct Side {
    double x, y, dx, dy;
  };
  std::array<Side, 8> sides;
  size_t count = 0;
  for (size_t d = 0; d < 8; ++d) {
    const QPointF a = points[extreme[d]], b = points[extreme[(d + 1) % 8]];
    if (a.x() == b.x() && a.y() == b.y()) continue;
    sides[count++] = {a.x(), a.y(), b.x() - a.x(), b.y() - a.y()};
  }
  if (count < 3) return points;
  std::vector<QPointF> out;
  out.reserve(points.size());
  for (const QPointF& p : points) {
    bool inside = true;
    for (size_t e = 0; e < count && inside; ++e) {
      const Side& s = sides[e];
      inside = s.dx * (p.y() - s.y) - s.dy * (p.x() - s.x) > 0;
    }
    if (!inside) out.push_back(p);
  }
  return out;
}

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
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  return QPolygonF(QList<QPointF>(hull.begin(), hull.end()));
}

// Memory reused from frame to frame: a tumbling die is rasterised on every display frame.
struct Scratch {
  std::vector<QPointF> mapped;
  std::vector<QRgb> pixels;
  std::vector<QRgb> above, here;
};

Scratch& scratch() {
  thread_local Scratch memory;
  return memory;
}

// Antialiases the mesh's outline: pixels the hull only partly covers take the colour of a covered
// neighbour, weighted by the coverage. The hull's coverage is the painter's antialiased fill.
void smoothOutline(const Target& image, const QPolygonF& hull, QPoint origin) {
  Scratch& memory = scratch();
  const int w = image.width, h = image.height;
  QImage coverage(w, h, QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter p(&coverage);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.translate(-origin);
    p.drawPolygon(hull);
  }
  // Neighbours are read as they were before this pass: the rows above and this one are kept
  // aside before they change; the row below has not changed yet.
  memory.above.assign(size_t(w), 0);
  memory.here.resize(size_t(w));
  for (int y = 0; y < h; ++y) {
    QRgb* out = image.row(y);
    std::copy(out, out + w, memory.here.begin());
    const QRgb* lines[3] = {y > 0 ? memory.above.data() : nullptr, memory.here.data(),
                            y + 1 < h ? image.row(y + 1) : nullptr};
    const uchar* cover = coverage.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      const int c = cover[x];
      if (c == 255) continue;
      if (c == 0) {
        out[x] = 0;
        continue;
      }
      QRgb colour = lines[1][x];
      for (int dy = 0; dy < 3 && qAlpha(colour) == 0; ++dy) {
        const QRgb* line = lines[dy];
        if (!line) continue;
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          if (nx >= 0 && nx < w && qAlpha(line[nx]) != 0) {
            colour = line[nx];
            break;
          }
        }
      }
      out[x] = qRgba(qRed(colour) * c / 255, qGreen(colour) * c / 255, qBlue(colour) * c / 255,
                     qAlpha(colour) * c / 255);
    }
    std::swap(memory.above, memory.here);
  }
}

// Rasterises into `target` once `allocate` has given it the size of the mapped mesh.
template <typename Allocate>
bool rasterizeMesh(const std::vector<VertexMesh::Vertex>& vertices, const std::vector<int>& indices,
                   const QTransform& toDevice, VertexMesh::Edges edges, int margin,
                   QRect* deviceBounds, Allocate allocate) {
  std::vector<QPointF>& mapped = scratch().mapped;
  mapped.clear();
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const VertexMesh::Vertex& v : vertices) {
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
    return false;
  }
  const int edge = 1 + std::max(0, margin);
  const QPoint origin(int(std::floor(minX)) - edge, int(std::floor(minY)) - edge);
  const QSize size(int(std::ceil(maxX)) + edge - origin.x(),
                   int(std::ceil(maxY)) + edge - origin.y());
  const Target target = allocate(size);
  for (int y = 0; y < target.height; ++y) std::fill_n(target.row(y), target.width, QRgb(0));
  const QPointF shift(-origin.x(), -origin.y());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const size_t a = size_t(indices[i]), b = size_t(indices[i + 1]), c = size_t(indices[i + 2]);
    fillTriangle(target, mapped[a] + shift, mapped[b] + shift, mapped[c] + shift, vertices[a].color,
                 vertices[b].color, vertices[c].color);
  }
  if (edges == VertexMesh::Edges::SmoothConvexOutline) {
    std::vector<QPointF> finite;
    finite.reserve(mapped.size());
    for (QPointF p : mapped) {
      if (std::isfinite(p.x()) && std::isfinite(p.y())) finite.push_back(p);
    }
    smoothOutline(target, convexHull(hullCandidates(finite)), origin);
  }
  *deviceBounds = QRect(origin, size);
  return true;
}

Target targetOf(QImage& image) {
  return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(QRgb)),
          image.width(), image.height()};
}

}  // namespace

void VertexMesh::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  const int first = addVertex(a);
  addVertex(b);
  addVertex(c);
  addTriangle(first, first + 1, first + 2);
}

QImage VertexMesh::rasterize(const QTransform& toDevice, Edges edges, QRect* deviceBounds,
                             int margin) const {
  QImage image;
  rasterizeMesh(_vertices, _indices, toDevice, edges, margin, deviceBounds, [&image](QSize size) {
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return targetOf(image);
  });
  return image;
}

void VertexMesh::draw(QPainter& painter, Edges edges) const {
  // Drawn from a buffer kept between frames rather than a new image each time.
  std::vector<QRgb>& pixels = scratch().pixels;
  QRect bounds;
  const bool drawn = rasterizeMesh(
      _vertices, _indices, painter.deviceTransform(), edges, 0, &bounds, [&pixels](QSize size) {
        pixels.resize(size_t(size.width()) * size.height());
        return Target{pixels.data(), size.width(), size.width(), size.height()};
      });
  if (!drawn) return;
  QImage image(reinterpret_cast<const uchar*>(pixels.data()), bounds.width(), bounds.height(),
               bounds.width() * qsizetype(sizeof(QRgb)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio(painter));
  drawDeviceImage(painter, bounds.topLeft(), image);
}

}  // namespace ludo::canvas

#include "rendering/canvas/vertex_mesh.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

#include "rendering/canvas/coverage_mask.h"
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

void fillTriangle(const Target& image, QPointF p0, QPointF p1, QPointF p2, QRgb c0, QRgb c1,
                  QRgb c2) {
  const double area = (p1.x() - p0.x()) * (p2.y() - p0.y()) - (p1.y() - p0.y()) * (p2.x() - p0.x());
  if (!(std::abs(area) > 1e-12) || !std::isfinite(area)) return;
  // Only rows whose pixel centres lie within the triangle's height can hold any of its pixels;
  // the margin keeps every centre the edge tolerance below lets in.
  constexpr double kRowMargin = 1e-5;
  const double top = std::min({p0.y(), p1.y(), p2.y()});
  const double bottom = std::max({p0.y(), p1.y(), p2.y()});
  const double w = image.width, h = image.height;
  const int minY = std::max(0, ceilSmall(std::clamp(top - 0.5 - kRowMargin, -1.0, h)));
  const int maxY =
      std::min(image.height - 1, floorSmall(std::clamp(bottom - 0.5 + kRowMargin, -1.0, h)));
  if (minY > maxY) return;
  const double rowLo =
      std::max(0.0, double(floorSmall(std::clamp(std::min({p0.x(), p1.x(), p2.x()}), -1.0, w))));
  const double rowHi =
      std::min(w - 1, double(ceilSmall(std::clamp(std::max({p0.x(), p1.x(), p2.x()}), -1.0, w))));
  const Channels k0 = channels(c0), k1 = channels(c1), k2 = channels(c2);
  const double inv = 1.0 / area;
  // Barycentric weights are affine: w = a(y) + b x, with a(y) = a0 + ay y. The third weight is
  // 1 - w0 - w1. A small tolerance keeps shared edges free of cracks. A pixel centre x + 0.5 lies
  // on the inner side of an edge while a + b (x + 0.5) >= -eps: left of a bound where b > 0, right
  // of it where b < 0, and on every row or none where b = 0.
  struct Weight {
    double a0, ay, b, invB;
  };
  Weight weights[3];
  const QPointF ends[2][2] = {{p1, p2}, {p2, p0}};
  for (int e = 0; e < 2; ++e) {
    const QPointF a = ends[e][0], b = ends[e][1];
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    weights[e] = {(-dx * a.y() + dy * a.x()) * inv, dx * inv, -dy * inv, 0};
  }
  weights[2] = {1 - weights[0].a0 - weights[1].a0, -weights[0].ay - weights[1].ay,
                -weights[0].b - weights[1].b, 0};
  for (Weight& wt : weights) {
    if (std::abs(wt.b) >= 1e-15) wt.invB = 1 / wt.b;
  }
  // Colour steps per pixel along a row, per channel.
  const float b0 = float(weights[0].b), b1 = float(weights[1].b);
  const float stepA = k0.a * b0 + k1.a * b1 - k2.a * (b0 + b1);
  const float stepR = k0.r * b0 + k1.r * b1 - k2.r * (b0 + b1);
  const float stepG = k0.g * b0 + k1.g * b1 - k2.g * (b0 + b1);
  const float stepB = k0.b * b0 + k1.b * b1 - k2.b * (b0 + b1);
  const bool opaque = qAlpha(c0) == 255 && qAlpha(c1) == 255 && qAlpha(c2) == 255;
  for (int y = minY; y <= maxY; ++y) {
    const double cy = y + 0.5;
    double lo = rowLo, hi = rowHi;
    const double wa0 = weights[0].a0 + weights[0].ay * cy;
    const double wa1 = weights[1].a0 + weights[1].ay * cy;
    const double wa[3] = {wa0, wa1, 1 - wa0 - wa1};
    bool outside = false;
    for (int e = 0; e < 3; ++e) {
      const Weight& wt = weights[e];
      if (wt.invB == 0) {
        outside = outside || wa[e] < -1e-9;
        continue;
      }
      // Bounds beyond the row's reach change nothing: limited first, they stay small.
      const double bound = std::clamp((-1e-9 - wa[e]) * wt.invB - 0.5, -2.0, w + 1);
      if (wt.b > 0) {
        lo = std::max(lo, double(ceilSmall(bound)));
      } else {
        hi = std::min(hi, double(floorSmall(bound)));
      }
    }
    if (outside || lo > hi) continue;
    const int x0 = int(lo), x1 = int(hi);
    const double cx = x0 + 0.5;
    const float f0 = float(wa[0] + weights[0].b * cx);
    const float f1 = float(wa[1] + weights[1].b * cx);
    const float f2 = 1.0f - f0 - f1;
    float r = k0.r * f0 + k1.r * f1 + k2.r * f2;
    float g = k0.g * f0 + k1.g * f1 + k2.g * f2;
    float b = k0.b * f0 + k1.b * f1 + k2.b * f2;
    QRgb* out = image.row(y);
    if (opaque) {
      for (int x = x0; x <= x1; ++x) {
        out[x] = 0xFF000000u | QRgb(roundChannel(r)) << 16 | QRgb(roundChannel(g)) << 8 |
                 QRgb(roundChannel(b));
        r += stepR;
        g += stepG;
        b += stepB;
      }
      continue;
    }
    float a = k0.a * f0 + k1.a * f1 + k2.a * f2;
    for (int x = x0; x <= x1; ++x) {
      blendPixel(out + x, a, r, g, b);
      a += stepA;
      r += stepR;
      g += stepG;
      b += stepB;
    }
  }
}

// Only the outermost points of each pixel row and column can shape the outline closely enough.
std::vector<QPointF> outerPoints(const std::vector<QPointF>& points, QSize size, QPoint origin) {
  const int w = size.width(), h = size.height();
  std::vector<int> rowMin(h, -1), rowMax(h, -1), colMin(w, -1), colMax(w, -1);
  for (int i = 0; i < int(points.size()); ++i) {
    const QPointF p = points[i];
    const int r = std::clamp(int(p.y()) - origin.y(), 0, h - 1);
    const int c = std::clamp(int(p.x()) - origin.x(), 0, w - 1);
    if (rowMin[r] < 0 || p.x() < points[rowMin[r]].x()) rowMin[r] = i;
    if (rowMax[r] < 0 || p.x() > points[rowMax[r]].x()) rowMax[r] = i;
    if (colMin[c] < 0 || p.y() < points[colMin[c]].y()) colMin[c] = i;
    if (colMax[c] < 0 || p.y() > points[colMax[c]].y()) colMax[c] = i;
  }
  std::vector<QPointF> outer;
  for (const auto* list : {&rowMin, &rowMax, &colMin, &colMax}) {
    for (int i : *list) {
      if (i >= 0) outer.push_back(points[i]);
    }
  }
  return outer;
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
  std::vector<uchar> coverage;
  std::vector<QRgb> above, here;
  CoverageMask mask;
};

Scratch& scratch() {
  thread_local Scratch memory;
  return memory;
}

// Antialiases the mesh's outline: pixels the hull only partly covers take the colour of a covered
// neighbour, weighted by the coverage.
void smoothOutline(const Target& image, const QPolygonF& hull, QPoint origin) {
  Scratch& memory = scratch();
  const int w = image.width, h = image.height;
  // The hull's coverage, as Qt would fill it, without a painter: its set-up costs more than the
  // fill on every frame of a tumble.
  memory.mask.reset(QRect(0, 0, w, h));
  QPolygonF shifted = hull;
  shifted.translate(-origin.x(), -origin.y());
  memory.mask.addPolygon(shifted.constData(), int(shifted.size()));
  // Neighbours are read as they were before this pass: the rows above and this one are kept
  // aside before they change; the row below has not changed yet.
  memory.above.assign(size_t(w), 0);
  memory.here.resize(size_t(w));
  for (int y = 0; y < h; ++y) {
    QRgb* out = image.row(y);
    std::copy(out, out + w, memory.here.begin());
    const QRgb* lines[3] = {y > 0 ? memory.above.data() : nullptr, memory.here.data(),
                            y + 1 < h ? image.row(y + 1) : nullptr};
    // Only the pixels the hull's edges cross have work to do: the others are wholly in or out.
    memory.mask.forEachRun(y, [&](int from, int to, int c) {
      if (c == 255) return;
      if (c == 0) {
        std::fill(out + from, out + to, QRgb(0));
        return;
      }
      for (int x = from; x < to; ++x) {
        QRgb colour = lines[1][x];
        if (qAlpha(colour) == 0) {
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
        }
        out[x] = qRgba(qRed(colour) * c / 255, qGreen(colour) * c / 255, qBlue(colour) * c / 255,
                       qAlpha(colour) * c / 255);
      }
    });
    std::swap(memory.above, memory.here);
  }
}

// Rasterises into `target` once `allocate` has given it the size of the mapped mesh.
template <typename Allocate>
bool rasterizeMesh(const std::vector<VertexMesh::Vertex>& vertices, const QTransform& toDevice,
                   VertexMesh::Edges edges, QRect* deviceBounds, Allocate allocate) {
  std::vector<QPointF>& mapped = scratch().mapped;
  mapped.clear();
  // An affine map worked out here, as QTransform works it out, without a call per vertex.
  const bool affine = toDevice.isAffine();
  const double m11 = toDevice.m11(), m12 = toDevice.m12(), m21 = toDevice.m21(),
               m22 = toDevice.m22(), dx = toDevice.dx(), dy = toDevice.dy();
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const VertexMesh::Vertex& v : vertices) {
    const QPointF p = affine ? QPointF(m11 * v.point.x() + m21 * v.point.y() + dx,
                                       m12 * v.point.x() + m22 * v.point.y() + dy)
                             : toDevice.map(v.point);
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
  const QPoint origin(int(std::floor(minX)) - 1, int(std::floor(minY)) - 1);
  const QSize size(int(std::ceil(maxX)) + 1 - origin.x(), int(std::ceil(maxY)) + 1 - origin.y());
  const Target target = allocate(size);
  for (int y = 0; y < target.height; ++y) std::fill_n(target.row(y), target.width, QRgb(0));
  const QPointF shift(-origin.x(), -origin.y());
  for (size_t i = 0; i + 2 < mapped.size(); i += 3) {
    fillTriangle(target, mapped[i] + shift, mapped[i + 1] + shift, mapped[i + 2] + shift,
                 vertices[i].color, vertices[i + 1].color, vertices[i + 2].color);
  }
  if (edges == VertexMesh::Edges::SmoothConvexOutline) {
    std::vector<QPointF> finite;
    finite.reserve(mapped.size());
    for (QPointF p : mapped) {
      if (std::isfinite(p.x()) && std::isfinite(p.y())) finite.push_back(p);
    }
    smoothOutline(target, convexHull(outerPoints(finite, size, origin)), origin);
  }
  *deviceBounds = QRect(origin, size);
  return true;
}

// Qt's rounded division by 255 of a channel times an alpha.
inline QRgb byteMul(QRgb x, uint a) {
  quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
  t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
  t &= 0x00ff00ff00ff00ffull;
  return QRgb(t) | QRgb(t >> 24);
}

// Puts the mesh over the painter's image directly when nothing stands between them: Qt hands an
// image draw of this size to its thread pool, and waking it costs more than the blend.
bool composeOnto(QPainter& painter, const Target& mesh, QPoint origin) {
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image || painter.hasClipping() ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.opacity() != 1.0) {
    return false;
  }
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_ARGB32_Premultiplied) return false;
  const QRect area = QRect(origin, QSize(mesh.width, mesh.height)) & image->rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(image->scanLine(y));
    const QRgb* in = mesh.row(y - origin.y()) - origin.x();
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb s = in[x];
      const uint alpha = qAlpha(s);
      if (alpha == 255) {
        out[x] = s;
      } else if (alpha != 0) {
        out[x] = s + byteMul(out[x], 255 - alpha);
      }
    }
  }
  return true;
}

Target targetOf(QImage& image) {
  return {reinterpret_cast<QRgb*>(image.bits()), image.bytesPerLine() / qsizetype(sizeof(QRgb)),
          image.width(), image.height()};
}

}  // namespace

void VertexMesh::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  _vertices.push_back(a);
  _vertices.push_back(b);
  _vertices.push_back(c);
}

QImage VertexMesh::rasterize(const QTransform& toDevice, Edges edges, QRect* deviceBounds) const {
  QImage image;
  rasterizeMesh(_vertices, toDevice, edges, deviceBounds, [&image](QSize size) {
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    return targetOf(image);
  });
  return image;
}

void VertexMesh::draw(QPainter& painter, Edges edges) const {
  // Drawn from a buffer kept between frames rather than a new image each time.
  std::vector<QRgb>& pixels = scratch().pixels;
  QRect bounds;
  const bool drawn =
      rasterizeMesh(_vertices, painter.deviceTransform(), edges, &bounds, [&pixels](QSize size) {
        pixels.resize(size_t(size.width()) * size.height());
        return Target{pixels.data(), size.width(), size.width(), size.height()};
      });
  if (!drawn) return;
  const Target mesh{pixels.data(), bounds.width(), bounds.width(), bounds.height()};
  if (composeOnto(painter, mesh, bounds.topLeft())) return;
  QImage image(reinterpret_cast<const uchar*>(pixels.data()), bounds.width(), bounds.height(),
               bounds.width() * qsizetype(sizeof(QRgb)), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio(painter));
  drawDeviceImage(painter, bounds.topLeft(), image);
}

}  // namespace ludo::canvas

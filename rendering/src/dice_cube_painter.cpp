#include "rendering/dice_cube_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "rendering/argb.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/device_image.h"
#include "rendering/canvas/pooled_render.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/canvas/vertex_mesh.h"

namespace ludo::detail {

namespace {

using Point3 = DiceCubePainter::Point3;

constexpr std::array<Point3, 8> kCorners{{{-1, -1, 1},
                                          {1, -1, 1},
                                          {1, 1, 1},
                                          {-1, 1, 1},
                                          {-1, -1, -1},
                                          {1, -1, -1},
                                          {1, 1, -1},
                                          {-1, 1, -1}}};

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

struct Rgba {
  double a, r, g, b;
};

Rgba lerp(Rgba c, Rgba d, double t) {
  auto mix = [t](double x, double y) { return std::clamp(x + (y - x) * t, 0.0, 1.0); };
  return {mix(c.a, d.a), mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b)};
}

QRgb toRgb(Rgba c) {
  // Channels lie in 0..1, where adding a half and truncating rounds as lround does, without
  // the library call.
  auto byte = [](double v) { return int(v * 255 + 0.5); };
  return qRgba(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

struct Sample {
  Point3 v;
  QPointF q;
  QRgb color;
};

struct Triangle {
  double depth;
  int i0, i1, i2;
};

constexpr int kRow = kSteps + 1;
// Samples 3 to 13 of a row or column (3/16 to 13/16 across) lie on the flat part of the face,
// which runs from 0.17 to 0.83.
constexpr int kFlatFirst = 3;
constexpr int kFlatLast = 13;
// A flat middle square to the viewer gives its two large triangles a cross product of about
// 0.25 w^2; below this share of w^2 it stays in small triangles.
constexpr double kMergedFacing = 0.04;
// Rim cells are joined into longer quads only where the cosine between their normals and the
// line of sight is above this.
constexpr double kStripFacing = 0.3;
// The most, in steps of a channel, that joining rim cells may move a colour.
constexpr double kJoinedError = 0.5;
// Below minus this share of w^2 the flat middle faces away beyond any doubt of rounding: each of
// its small triangles has about a two hundredth of its cross product, far above the error.
constexpr double kAwayFacing = 1e-6;
constexpr int kSamples = 6 * kRow * kRow;

// The rounded surface before any turn: a normal and a point per sample. It does not depend on
// the angle, so it is worked out once.
struct Unturned {
  Point3 normal, surface;
};

const std::array<Unturned, kSamples>& unturnedSurface() {
  static const std::array<Unturned, kSamples> samples = [] {
    std::array<Unturned, kSamples> out{};
    for (int f = 0; f < 6; ++f) {
      const auto& face = kFaces[f];
      const Point3 c0 = kCorners[face[0]];
      const Point3 du = sub(kCorners[face[1]], c0);
      const Point3 dv = sub(kCorners[face[3]], c0);
      for (int j = 0; j <= kSteps; ++j) {
        for (int k = 0; k <= kSteps; ++k) {
          const Point3 p = add(c0, add(mul(du, double(k) / kSteps), mul(dv, double(j) / kSteps)));
          const Point3 core{std::clamp(p.x, -0.66, 0.66), std::clamp(p.y, -0.66, 0.66),
                            std::clamp(p.z, -0.66, 0.66)};
          const Point3 d = sub(p, core);
          const Point3 n = mul(d, 1 / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
          out[f * kRow * kRow + kRow * j + k] = {n, add(core, mul(n, 0.34))};
        }
      }
    }
    return out;
  }();
  return samples;
}

// The perspective of the die: worked out here, where a paint calls it for every sample.
inline QPointF projected(Point3 p, double w, double h) {
  const double k = 0.32 * w * 5 / (5 - p.z);
  return {w / 2 + p.x * k, 0.47 * h + p.y * k};
}

// The tumble's turn with its sines and cosines taken once per paint.
struct Turn {
  double cosA, sinA, cosB, sinB;

  explicit Turn(double a)
      : cosA(std::cos(a)), sinA(std::sin(a)), cosB(std::cos(2 * a)), sinB(std::sin(2 * a)) {}

  Point3 operator()(Point3 p) const {
    const double y1 = p.y * cosA - p.z * sinA;
    const double z1 = p.y * sinA + p.z * cosA;
    return {p.x * cosB + z1 * sinB, y1, -p.x * sinB + z1 * cosB};
  }
};

// Whole powers by squaring: std::pow costs more than the rest of a sample's lighting.
double pow10(double x) {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
  return x8 * x2;
}

double pow36(double x) {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4, x16 = x8 * x8, x32 = x16 * x16;
  return x32 * x4;
}

// A pip: a disc shaded from grey at its top left to white, outlined thinly.
void drawPip(QPainter& p, const std::array<QPointF, 24>& corners, const QRectF& box,
             const QPen& outline) {
  static const QGradientStops stops{
      {0, argb(0xFFB5BBBD)}, {0.5, argb(0xFFFFFFFF)}, {1, argb(0xFFFFFFFF)}};
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setStops(stops);
  p.setPen(outline);
  p.setBrush(fill);
  p.drawPolygon(corners.data(), int(corners.size()));
}

// The points of a pip's circle about its centre, in face units.
const std::array<QPointF, 24>& pipCircleOffsets() {
  static const std::array<QPointF, 24> offsets = [] {
    std::array<QPointF, 24> out;
    for (int m = 0; m < 24; ++m) {
      const double theta = m * std::numbers::pi / 12;
      out[size_t(m)] = QPointF(0.075 * std::cos(theta), 0.075 * std::sin(theta));
    }
    return out;
  }();
  return offsets;
}

// Sorts the triangles by depth, farthest first, those of equal depth in the order they came: a
// radix sort of the depths' bits, a byte at a time, which costs a frame far less than comparing
// them. Each depth becomes a key once; all eight bytes are counted in one pass.
void sortByDepth(std::vector<Triangle>& triangles, std::vector<Triangle>& spare,
                 std::vector<std::pair<quint64, quint32>>& keys,
                 std::vector<std::pair<quint64, quint32>>& spareKeys) {
  const size_t n = triangles.size();
  keys.resize(n);
  spareKeys.resize(n);
  std::array<std::array<quint32, 257>, 8> start{};
  for (size_t i = 0; i < n; ++i) {
    double depth = triangles[i].depth;
    if (depth == 0) depth = 0;  // one zero, whatever its sign
    quint64 bits;
    std::memcpy(&bits, &depth, sizeof bits);
    // Negative numbers order backwards by their bits, the others forwards after them.
    bits = bits >> 63 ? ~bits : bits | (quint64(1) << 63);
    keys[i] = {bits, quint32(i)};
    for (size_t b = 0; b < 8; ++b) ++start[b][size_t((bits >> (8 * b)) & 0xFF) + 1];
  }
  auto* from = &keys;
  auto* to = &spareKeys;
  for (size_t b = 0; b < 8; ++b) {
    std::array<quint32, 257>& offsets = start[b];
    // A byte all depths share leaves the order as it is.
    if (std::find(offsets.begin() + 1, offsets.end(), quint32(n)) != offsets.end()) continue;
    for (size_t d = 1; d < offsets.size(); ++d) offsets[d] += offsets[d - 1];
    for (const auto& key : *from) (*to)[offsets[size_t((key.first >> (8 * b)) & 0xFF)]++] = key;
    std::swap(from, to);
  }
  spare.resize(n);
  for (size_t i = 0; i < n; ++i) spare[i] = triangles[(*from)[i].second];
  triangles.swap(spare);
}

// A pip as drawn: a polygon round its circle, and the box its shading spans.
struct Pip {
  std::array<QPointF, 24> corners;
  QRectF box;
};

// Working memory reused between paints: a tumbling die is painted on every display frame.
struct Scratch {
  std::vector<Sample> samples = std::vector<Sample>(kSamples);
  std::vector<Triangle> triangles, sorted;
  std::vector<std::pair<quint64, quint32>> depthKeys, sortedKeys;
  canvas::VertexMesh mesh;
  std::vector<int> vertexOf = std::vector<int>(kSamples);  // per sample, its vertex in the mesh
  std::vector<Pip> pips;
};

}  // namespace

DiceCubePainter::DiceCubePainter(int value, QColor color, double angle)
    : _value(value), _color(color), _angle(angle) {}

bool DiceCubePainter::shouldRepaint(const DiceCubePainter& old) const {
  return _value != old._value || _color != old._color || _angle != old._angle;
}

std::vector<QPointF> DiceCubePainter::_dots(int count) {
  std::vector<QPointF> dots;
  if (count % 2 == 1) dots.emplace_back(0.5, 0.5);
  if (count > 1) {
    dots.emplace_back(0.25, 0.25);
    dots.emplace_back(0.75, 0.75);
  }
  if (count > 3) {
    dots.emplace_back(0.75, 0.25);
    dots.emplace_back(0.25, 0.75);
  }
  if (count == 6) {
    dots.emplace_back(0.25, 0.5);
    dots.emplace_back(0.75, 0.5);
  }
  return dots;
}

std::array<int, 6> DiceCubePainter::facePips(int value) {
  int s = 1;
  while (s == value || s == 7 - value) ++s;
  int t = 1;
  while (t == value || t == 7 - value || t == s || t == 7 - s) ++t;
  return {value, 7 - value, s, 7 - s, t, 7 - t};
}

Point3 DiceCubePainter::rotate(Point3 p) const {
  return Turn(_angle)(p);
}

QPointF DiceCubePainter::project(Point3 p, double w, double h) {
  return projected(p, w, h);
}

void DiceCubePainter::paint(QPainter& painter, QSizeF size) const {
  if (_angle != 0) {
    _paintCube(painter, size);
    return;
  }
  const double w = size.width();
  const double h = size.height();
  // Everything the die draws, its shadow's blur included, lies within this.
  const QRectF bounds(-0.2 * w - 2, -0.1 * h - 2, 1.4 * w + 4, 1.45 * h + 4);
  QByteArray key("die");
  key += QByteArray::number(_value) + ':' + QByteArray::number(_color.rgba(), 16) + ':' +
         QByteArray::number(w, 'g', 10) + 'x' + QByteArray::number(h, 'g', 10);
  canvas::SpriteCache::draw(painter, bounds, key,
                            [this, size](QPainter& p) { _paintCube(p, size); });
}

void DiceCubePainter::_paintCube(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  const Turn turn(_angle);
  std::array<Point3, 8> turned{};
  for (int i = 0; i < 8; ++i) turned[i] = turn(kCorners[i]);
  std::array<int, 6> order{0, 1, 2, 3, 4, 5};
  std::array<double, 6> depth{};
  for (int f = 0; f < 6; ++f) {
    for (int c : kFaces[f]) depth[f] += turned[c].z;
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] < depth[b]; });

  QPainterPath shadow;
  shadow.addEllipse(QPointF(0.52 * w, 0.93 * h), 0.4 * w, 0.065 * h);
  canvas::BlurMask::fillPath(painter, shadow, QColor(0, 0, 0, 102), 0.07 * w);

  const Rgba black{1, 0, 0, 0};
  const Rgba white{1, 1, 1, 1};
  const Rgba body{_color.alphaF(), _color.redF(), _color.greenF(), _color.blueF()};
  thread_local Scratch scratch;
  const std::array<Unturned, kSamples>& unturned = unturnedSurface();
  std::vector<Sample>& samples = scratch.samples;
  std::vector<Triangle>& triangles = scratch.triangles;
  triangles.clear();
  for (int f : order) {
    const int offset = f * kRow * kRow;
    Sample* out = &samples[offset];
    auto place = [&](int i) {
      const Point3 v = turn(unturned[offset + i].surface);
      out[i] = {v, projected(v, w, h), 0};
    };
    // Samples strictly inside the flat middle serve only its small triangles: they are placed
    // below, when those are drawn.
    auto inner = [](int j, int k) {
      return j > kFlatFirst && j < kFlatLast && k > kFlatFirst && k < kFlatLast;
    };
    for (int j = 0; j < kRow; ++j) {
      for (int k = 0; k < kRow; ++k) {
        if (!inner(j, k)) place(kRow * j + k);
      }
    }
    // Only the samples of triangles that face the viewer are lit: the others are never seen.
    std::array<bool, kRow * kRow> lit{};
    bool flatLit = false;
    QRgb flatColor = 0;
    auto light = [&](int i) {
      if (lit[size_t(i)]) return;
      lit[size_t(i)] = true;
      // The flat middle of a face has one normal, so one colour.
      const int j = i / kRow, k = i % kRow;
      const bool flat = j >= kFlatFirst && j <= kFlatLast && k >= kFlatFirst && k <= kFlatLast;
      if (flat && flatLit) {
        out[i].color = flatColor;
        return;
      }
      const Point3 normal = turn(unturned[offset + i].normal);
      const double diffuse = std::max(0.0, -0.36 * normal.x - 0.64 * normal.y + 0.68 * normal.z);
      const double specular =
          pow36(std::max(0.0, -0.2 * normal.x - 0.35 * normal.y + 0.915 * normal.z));
      const double rim = pow10(std::max(0.0, 0.42 * normal.x - 0.18 * normal.y + 0.889 * normal.z));
      const Rgba base = lerp(black, body, 0.48 + 0.52 * diffuse);
      out[i].color = toRgb(lerp(base, white, std::clamp(0.8 * specular + 0.18 * rim, 0.0, 1.0)));
      if (flat) {
        flatLit = true;
        flatColor = out[i].color;
      }
    };
    auto keep = [&](int i0, int i1, int i2) {
      const QPointF q0 = out[i0].q, q1 = out[i1].q, q2 = out[i2].q;
      const double cross =
          (q1.x() - q0.x()) * (q2.y() - q0.y()) - (q1.y() - q0.y()) * (q2.x() - q0.x());
      if (!(cross > 0) && !std::isnan(cross)) return;
      light(i0);
      light(i1);
      light(i2);
      triangles.push_back(
          {out[i0].v.z + out[i1].v.z + out[i2].v.z, offset + i0, offset + i1, offset + i2});
    };
    // The flat middle's small triangles, all of one colour on one plane, cover what two large
    // ones do: a plane stays a plane, and its grid lines straight, in the projection. Only on a
    // face turned well towards the viewer: at a grazing angle the rims of the next faces reach
    // over it, and the order of the small triangles decides the pixels there.
    const int a = kRow * kFlatFirst + kFlatFirst, b = kRow * kFlatFirst + kFlatLast;
    const int c = kRow * kFlatLast + kFlatLast, d = kRow * kFlatLast + kFlatFirst;
    const QPointF qa = out[a].q, qb = out[b].q, qc = out[c].q;
    const double facing =
        (qb.x() - qa.x()) * (qc.y() - qa.y()) - (qb.y() - qa.y()) * (qc.x() - qa.x());
    const bool merged = facing > kMergedFacing * w * w;
    if (merged) {
      keep(a, b, c);
      keep(a, c, d);
    }
    // A flat middle turned clearly away has every small triangle turned away with it.
    const bool smallMiddle = !merged && !(facing < -kAwayFacing * w * w);
    if (smallMiddle) {
      for (int j = kFlatFirst + 1; j < kFlatLast; ++j) {
        for (int k = kFlatFirst + 1; k < kFlatLast; ++k) place(kRow * j + k);
      }
    }
    // Along each edge the rounded rim is a cylinder: between the flat lines, a column of its
    // cells lies in one plane, with one normal, so one colour, along each side. Cells of such a
    // column drawn as one quad differ from the small ones only in how the colour spreads across
    // the quad, by its change in the column's width on screen times the change in colour across
    // it: runs of cells are joined while that stays well under a step. Only where the column
    // faces the viewer well: near the outline the order of the small triangles decides pixels.
    auto facesViewer = [&](int i) {
      const Point3 n = turn(unturned[offset + i].normal);
      const Point3 p = out[i].v;
      const Point3 toEye{-p.x, -p.y, 5 - p.z};
      const double along = n.x * toEye.x + n.y * toEye.y + n.z * toEye.z;
      return along >
             kStripFacing * std::sqrt(toEye.x * toEye.x + toEye.y * toEye.y + toEye.z * toEye.z);
    };
    auto channelStep = [&](int i, int j) {
      light(i);
      light(j);
      const QRgb a = out[i].color, b = out[j].color;
      return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                       std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
    };
    auto width = [&](int i, int j) {
      const QPointF d = out[j].q - out[i].q;
      return std::sqrt(d.x() * d.x() + d.y() * d.y());
    };
    // A column of cells from `first` (sample index of its top left) over `count` cells, `along`
    // apart, `across` wide: joined into runs, each drawn as one quad.
    auto drawColumn = [&](int first, int along, int across, int count) {
      const int step = channelStep(first, first + across);
      int start = 0;
      while (start < count) {
        const int from = first + start * along;
        const double startWidth = width(from, from + across);
        int end = start + 1;
        while (end < count) {
          const int to = first + (end + 1) * along;
          const double ratio = width(to, to + across) / startWidth;
          if (!(step * std::abs(ratio - 1) <= kJoinedError)) break;
          ++end;
        }
        const int to = first + end * along;
        if (along == kRow) {
          keep(from, from + across, to + across);
          keep(from, to + across, to);
        } else {
          keep(from, to, to + across);
          keep(from, to + across, from + across);
        }
        start = end;
      }
    };
    // Columns across the face's rows at the left and right rims, rows along its top and bottom
    // rims.
    std::array<bool, kSteps> columnJoined{}, rowJoined{};
    for (int r = 0; r < kSteps; ++r) {
      if (r >= kFlatFirst && r < kFlatLast) continue;
      const int down = kRow * kFlatFirst + r, across = kRow * r + kFlatFirst;
      columnJoined[size_t(r)] = facesViewer(down) && facesViewer(down + 1);
      rowJoined[size_t(r)] = facesViewer(across) && facesViewer(across + kRow);
      if (columnJoined[size_t(r)]) drawColumn(down, kRow, 1, kFlatLast - kFlatFirst);
      if (rowJoined[size_t(r)]) drawColumn(across, 1, kRow, kFlatLast - kFlatFirst);
    }
    auto within = [](int v) { return v >= kFlatFirst && v < kFlatLast; };
    for (int j = 0; j < kSteps; ++j) {
      for (int k = 0; k < kSteps; ++k) {
        if (within(j) && within(k) && !smallMiddle) continue;
        if (within(j) && !within(k) && columnJoined[size_t(k)]) continue;
        if (within(k) && !within(j) && rowJoined[size_t(j)]) continue;
        const int i = kRow * j + k;
        keep(i, i + 1, i + kRow + 1);
        keep(i, i + kRow + 1, i + kRow);
      }
    }
  }
  sortByDepth(triangles, scratch.sorted, scratch.depthKeys, scratch.sortedKeys);
  canvas::VertexMesh& mesh = scratch.mesh;
  mesh.clear();
  mesh.reserve(int(triangles.size()));
  // Each sample goes into the mesh once, however many triangles share it.
  std::vector<int>& vertexOf = scratch.vertexOf;
  std::fill(vertexOf.begin(), vertexOf.end(), -1);
  auto vertex = [&](int sample) {
    int& index = vertexOf[size_t(sample)];
    if (index < 0)
      index = mesh.addVertex({samples[size_t(sample)].q, samples[size_t(sample)].color});
    return index;
  };
  for (const Triangle& t : triangles) mesh.addTriangle(vertex(t.i0), vertex(t.i1), vertex(t.i2));

  // The pips of the faces turned towards the viewer.
  std::vector<Pip>& pipsShown = scratch.pips;
  pipsShown.clear();
  const std::array<int, 6> pips = facePips(_value);
  for (int f : order) {
    const auto& face = kFaces[f];
    const QPointF q0 = projected(turned[face[0]], w, h);
    const QPointF q1 = projected(turned[face[1]], w, h);
    const QPointF q2 = projected(turned[face[2]], w, h);
    const QPointF e1 = q1 - q0;
    const QPointF e2 = q2 - q1;
    const double cross = e1.x() * e2.y() - e1.y() * e2.x();
    if (!(cross > 0) && !std::isnan(cross)) continue;
    const Point3 t0 = turned[face[0]];
    const Point3 tu = sub(turned[face[1]], t0);
    const Point3 tv = sub(turned[face[3]], t0);
    const std::array<QPointF, 24>& pipCircle = pipCircleOffsets();
    for (QPointF dot : _dots(pips[f])) {
      // The 25th corner of the circle falls on the first: the polygon closes there.
      Pip pip;
      double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
      for (int m = 0; m < 24; ++m) {
        const double u = dot.x() + pipCircle[size_t(m)].x();
        const double v = dot.y() + pipCircle[size_t(m)].y();
        const QPointF p = projected(add(t0, add(mul(tu, u), mul(tv, v))), w, h);
        pip.corners[size_t(m)] = p;
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
      }
      pip.box = QRectF(QPointF(left, top), QPointF(right, bottom));
      pipsShown.push_back(pip);
    }
  }

  // The body and its pips are drawn into one image of their own on a pool thread, then put onto
  // the canvas in one blit: drawn on this thread, each pip's fill and outline would be handed to
  // Qt's thread pool and waited for, which costs a tumbling frame more than the drawing.
  const QTransform device = painter.deviceTransform();
  const QPen outline(QColor::fromRgbF(0, 0, 0, 0.22f), 0.012 * w);
  QRect bounds;
  QImage picture;
  canvas::renderOnPool([&] {
    // A pip on a face seen edge-on reaches past the body by half its outline's width.
    const int margin = int(std::ceil(outline.widthF() * canvas::transformScale(device)));
    picture =
        mesh.rasterize(device, canvas::VertexMesh::Edges::SmoothConvexOutline, &bounds, margin);
    if (picture.isNull()) return;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(device * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
    for (const Pip& pip : pipsShown) drawPip(p, pip.corners, pip.box, outline);
  });
  if (!picture.isNull()) {
    picture.setDevicePixelRatio(canvas::devicePixelRatio(painter));
    canvas::drawDeviceImage(painter, bounds.topLeft(), picture);
  }
  painter.restore();
}

}  // namespace ludo::detail

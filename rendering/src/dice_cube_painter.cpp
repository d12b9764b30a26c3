#include "rendering/dice_cube_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rendering/canvas/blur_mask.h"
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

constexpr std::array<std::array<int, 4>, 6> kFaces{{{0, 1, 2, 3},
                                                    {5, 4, 7, 6},
                                                    {1, 5, 6, 2},
                                                    {4, 0, 3, 7},
                                                    {4, 5, 1, 0},
                                                    {3, 2, 6, 7}}};

constexpr int kSteps = 16;  // a face is sampled on a 17 x 17 grid

Point3 add(Point3 a, Point3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3 sub(Point3 a, Point3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 mul(Point3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }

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

struct Sample {
  Point3 v;
  QPointF q;
  QRgb color;
};

struct Triangle {
  double depth;
  int face;
  int i0, i1, i2;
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
  const double a = _angle;
  const double b = 2 * a;
  const double y1 = p.y * std::cos(a) - p.z * std::sin(a);
  const double z1 = p.y * std::sin(a) + p.z * std::cos(a);
  const double x2 = p.x * std::cos(b) + z1 * std::sin(b);
  const double z2 = -p.x * std::sin(b) + z1 * std::cos(b);
  return {x2, y1, z2};
}

QPointF DiceCubePainter::project(Point3 p, double w, double h) {
  const double k = 0.32 * w * 5 / (5 - p.z);
  return {w / 2 + p.x * k, 0.47 * h + p.y * k};
}

void DiceCubePainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  std::array<Point3, 8> turned{};
  for (int i = 0; i < 8; ++i) turned[i] = rotate(kCorners[i]);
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
  constexpr int kRow = kSteps + 1;
  std::vector<Sample> samples(6 * kRow * kRow);
  std::vector<Triangle> triangles;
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
        const Point3 core{std::clamp(p.x, -0.66, 0.66), std::clamp(p.y, -0.66, 0.66),
                          std::clamp(p.z, -0.66, 0.66)};
        const Point3 d = sub(p, core);
        const Point3 n = mul(d, 1 / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
        const Point3 surface = add(core, mul(n, 0.34));
        const Point3 normal = rotate(n);
        const Point3 v = rotate(surface);
        const double diffuse = std::max(0.0, -0.36 * normal.x - 0.64 * normal.y + 0.68 * normal.z);
        const double specular =
            std::pow(std::max(0.0, -0.2 * normal.x - 0.35 * normal.y + 0.915 * normal.z), 36);
        const double rim =
            std::pow(std::max(0.0, 0.42 * normal.x - 0.18 * normal.y + 0.889 * normal.z), 10);
        const Rgba base = lerp(black, body, 0.48 + 0.52 * diffuse);
        const Rgba lit = lerp(base, white, std::clamp(0.8 * specular + 0.18 * rim, 0.0, 1.0));
        out[kRow * j + k] = {v, project(v, w, h), toRgb(lit)};
      }
    }
    const int offset = f * kRow * kRow;
    for (int j = 0; j < kSteps; ++j) {
      for (int k = 0; k < kSteps; ++k) {
        const int i = kRow * j + k;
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
  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });
  canvas::VertexMesh mesh;
  mesh.reserve(int(triangles.size()));
  for (const Triangle& t : triangles) {
    const Sample& a = samples[t.i0];
    const Sample& b = samples[t.i1];
    const Sample& c = samples[t.i2];
    mesh.addTriangle({a.q, a.color}, {b.q, b.color}, {c.q, c.color});
  }
  mesh.draw(painter, canvas::VertexMesh::Edges::SmoothConvexOutline);

  const std::array<int, 6> pips = facePips(_value);
  QPen outline(QColor::fromRgbF(0, 0, 0, 0.22f), 0.012 * w);
  for (int f : order) {
    const auto& face = kFaces[f];
    const QPointF q0 = project(turned[face[0]], w, h);
    const QPointF q1 = project(turned[face[1]], w, h);
    const QPointF q2 = project(turned[face[2]], w, h);
    const QPointF e1 = q1 - q0;
    const QPointF e2 = q2 - q1;
    const double cross = e1.x() * e2.y() - e1.y() * e2.x();
    if (!(cross > 0) && !std::isnan(cross)) continue;
    const Point3 t0 = turned[face[0]];
    const Point3 tu = sub(turned[face[1]], t0);
    const Point3 tv = sub(turned[face[3]], t0);
    for (QPointF dot : _dots(pips[f])) {
      QPainterPath pip;
      for (int m = 0; m < 25; ++m) {
        const double theta = m * std::numbers::pi / 12;
        const double u = dot.x() + 0.075 * std::cos(theta);
        const double v = dot.y() + 0.075 * std::sin(theta);
        const QPointF p = project(add(t0, add(mul(tu, u), mul(tv, v))), w, h);
        if (m == 0) {
          pip.moveTo(p);
        } else {
          pip.lineTo(p);
        }
      }
      pip.closeSubpath();
      const QRectF box = pip.boundingRect();
      QLinearGradient fill(box.topLeft(), box.bottomRight());
      fill.setColorAt(0, QColor(0xFFB5BBBD));
      fill.setColorAt(0.5, QColor(0xFFFFFFFF));
      fill.setColorAt(1, QColor(0xFFFFFFFF));
      painter.fillPath(pip, fill);
      painter.strokePath(pip, outline);
    }
  }
  painter.restore();
}

}  // namespace ludo::detail

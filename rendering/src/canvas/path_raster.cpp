#include "rendering/canvas/path_raster.h"

#include <private/qbezier_p.h>
#include <private/qdatabuffer_p.h>
#include <private/qstroker_p.h>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QRadialGradient>
#include <QRgba64>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "rendering/canvas/coverage_mask.h"
#include "rendering/canvas/device_image.h"
#include "rendering/canvas/gradient_fill.h"
#include "rendering/canvas/vector_state.h"

namespace ludo::canvas {

namespace {

// A path as the raster engine receives it: element types and their points.
struct Elements {
  std::vector<QPainterPath::ElementType> types;
  std::vector<QPointF> points;

  void clear() {
    types.clear();
    points.clear();
  }
  void add(QPainterPath::ElementType type, QPointF point) {
    types.push_back(type);
    points.push_back(point);
  }
};

void moveToHook(qfixed x, qfixed y, void* data) {
  static_cast<Elements*>(data)->add(QPainterPath::MoveToElement, {x, y});
}
void lineToHook(qfixed x, qfixed y, void* data) {
  static_cast<Elements*>(data)->add(QPainterPath::LineToElement, {x, y});
}
void cubicToHook(qfixed c1x, qfixed c1y, qfixed c2x, qfixed c2y, qfixed ex, qfixed ey, void* data) {
  auto* e = static_cast<Elements*>(data);
  e->add(QPainterPath::CurveToElement, {c1x, c1y});
  e->add(QPainterPath::CurveToDataElement, {c2x, c2y});
  e->add(QPainterPath::CurveToDataElement, {ex, ey});
}

// Device columns [from, to) of a row at one coverage.
struct Run {
  int from, to, coverage;
};

// What one thread keeps between shapes, so that a shape allocates nothing.
struct Scratch {
  Scratch() {
    stroker.setMoveToHook(moveToHook);
    stroker.setLineToHook(lineToHook);
    stroker.setCubicToHook(cubicToHook);
  }
  QStroker stroker;
  Elements path;
  Elements stroke;
  QDataBuffer<QPointF> outline{256};
  std::vector<int> contours;  // where each closed polygon of the outline starts
  CoverageMask mask;
  std::vector<Run> runs;
  std::vector<QRgb> colours;
};

Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

// The painter's image and transform, where pixels may be written straight and a fill or stroke
// would go through the raster engine's path fill.
struct Target {
  QImage* image = nullptr;
  QTransform transform;
  qreal scale = 1;
  bool noShear = true;
};

std::optional<Target> targetOf(QPainter& painter) {
  if (!painter.testRenderHint(QPainter::Antialiasing)) return std::nullopt;
  QImage* image = directImage(painter);
  if (image == nullptr) return std::nullopt;
  Target target;
  target.image = image;
  target.transform = painter.deviceTransform();
  if (!target.transform.isAffine()) return std::nullopt;
  target.noShear = qt_scaleForTransform(target.transform, &target.scale);
  return target;
}

void elementsOf(const QPainterPath& path, Elements& out) {
  out.clear();
  const int count = path.elementCount();
  out.types.reserve(size_t(count));
  out.points.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    out.add(e.type, QPointF(e.x, e.y));
  }
}

// The outline the raster engine fills: curves cut into lines in the path's own coordinates
// (finer as the transform enlarges), every subpath closed, then each point taken to the device.
// Curves wholly outside the image become lines, as Qt has them.
void flatten(const Elements& in, const Target& target, Scratch& s) {
  const qreal threshold = target.scale == 0 ? qreal(0.25) : qreal(0.25) / target.scale;
  const QRectF clip(target.image->rect());
  QDataBuffer<QPointF>& out = s.outline;
  out.reset();
  s.contours.clear();
  int start = 0;
  auto close = [&] {
    if (out.size() > 0 && out.at(out.size() - 1) != out.at(start)) {
      const QPointF first = out.at(start);
      out.add(first);
    }
  };
  const int count = int(in.types.size());
  for (int i = 0; i < count; ++i) {
    switch (in.types[size_t(i)]) {
      case QPainterPath::MoveToElement:
        if (i == count - 1) continue;
        close();
        start = out.size();
        s.contours.push_back(start);
        out.add(in.points[size_t(i)]);
        break;
      case QPainterPath::LineToElement:
        out.add(in.points[size_t(i)]);
        break;
      case QPainterPath::CurveToElement: {
        const QPointF ep = in.points[size_t(i) + 2];
        if (out.size() > 0) {
          const QBezier bezier =
              QBezier::fromPoints(out.last(), in.points[size_t(i)], in.points[size_t(i) + 1], ep);
          if (!clip.contains(target.transform.map(ep)) &&
              !target.transform.mapRect(bezier.bounds()).intersects(clip)) {
            out.add(ep);
          } else {
            bezier.addToPolygon(out, threshold);
          }
        }
        i += 2;
        break;
      }
      default:
        break;
    }
  }
  close();
  const PointMap map(target.transform);
  for (int i = 0; i < out.size(); ++i) out.data()[i] = map(out.at(i));
}

// The smallest rectangle holding the points; a null one for none.
QRectF boundsOf(const QPointF* points, int count) {
  if (count == 0) return {};
  double left = points[0].x(), top = points[0].y(), right = left, bottom = top;
  for (int i = 1; i < count; ++i) {
    left = std::min(left, points[i].x());
    top = std::min(top, points[i].y());
    right = std::max(right, points[i].x());
    bottom = std::max(bottom, points[i].y());
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Whether an outline with these device bounds lies where the coverage mask works; Qt clips far
// larger shapes to the image before it covers them, and those are left to it.
bool withinReach(const QRectF& bounds) {
  constexpr double kReach = 1e6;
  return std::abs(bounds.left()) < kReach && std::abs(bounds.right()) < kReach &&
         std::abs(bounds.top()) < kReach && std::abs(bounds.bottom()) < kReach;
}

// The pixels an outline with these device bounds touches, within the image.
QRect areaOf(const QRectF& bounds, const QImage& image) {
  if (bounds.isNull()) return {};
  return QRect(QPoint(int(std::floor(bounds.left())) - 1, int(std::floor(bounds.top())) - 1),
               QPoint(int(std::ceil(bounds.right())), int(std::ceil(bounds.bottom())))) &
         image.rect();
}

void coverOutline(Scratch& s, QRect area, Qt::FillRule rule) {
  s.mask.reset(area, rule);
  for (size_t c = 0; c < s.contours.size(); ++c) {
    const int from = s.contours[c];
    const int to = c + 1 < s.contours.size() ? s.contours[c + 1] : s.outline.size();
    s.mask.addPolygon(s.outline.data() + from, to - from);
  }
}

QRgb* rowOf(QImage& image, int y) {
  // The painter already draws into these bytes: they are written without detaching the image.
  return reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(y)));
}

// The premultiplied colour the raster engine fills with: premultiplied at 16 bits a channel,
// then taken to 8.
QRgb solidPixel(const QColor& colour) {
  return QColor::fromRgba64(qPremultiply(colour.rgba64())).rgba();
}

// Qt's table of a gradient's colours, kept per set of stops: making it costs a small render.
std::shared_ptr<const GradientRamp> rampFor(const QGradientStops& stops) {
  static QMutex mutex;
  static QHash<QByteArray, std::shared_ptr<const GradientRamp>> ramps;
  QByteArray key;
  for (const QGradientStop& stop : stops) {
    const QRgba64 c = stop.second.rgba64();
    key.append(reinterpret_cast<const char*>(&stop.first), sizeof stop.first);
    key.append(reinterpret_cast<const char*>(&c), sizeof c);
  }
  {
    QMutexLocker lock(&mutex);
    if (auto it = ramps.constFind(key); it != ramps.constEnd()) return *it;
  }
  auto ramp = std::make_shared<const GradientRamp>(gradientRampOf(stops));
  QMutexLocker lock(&mutex);
  if (ramps.size() >= 256) ramps.clear();
  ramps.insert(key, ramp);
  return ramp;
}

bool servedGradient(const QBrush& brush) {
  const QGradient* gradient = brush.gradient();
  if (gradient == nullptr || !brush.transform().isIdentity() ||
      gradient->spread() != QGradient::PadSpread ||
      gradient->coordinateMode() != QGradient::LogicalMode ||
      gradient->interpolationMode() != QGradient::ColorInterpolation) {
    return false;
  }
  if (brush.style() == Qt::LinearGradientPattern) {
    // Qt fills upright gradients another way.
    const auto* linear = static_cast<const QLinearGradient*>(gradient);
    return linear->start().x() != linear->finalStop().x();
  }
  if (brush.style() == Qt::RadialGradientPattern) {
    // A focal point strictly inside the circle, as every pixel then has its colour.
    const auto* radial = static_cast<const QRadialGradient*>(gradient);
    const QPointF d = radial->center() - radial->focalPoint();
    return radial->focalRadius() == 0 &&
           radial->radius() * radial->radius() - d.x() * d.x() - d.y() * d.y() > 0;
  }
  return false;
}

// Colours Qt keeps in floating point, which may lie outside 0..1, it premultiplies another way:
// served are those whose 16-bit channels hold them exactly.
bool servedColour(const QColor& colour) {
  return QColor::fromRgba64(colour.rgba64()) == colour;
}

// Fills the outline in `s`, whose device bounds are `bounds`, with `brush`, one of those served.
void paintOutline(Scratch& s, const Target& target, const QBrush& brush, Qt::FillRule rule,
                  const QRectF& bounds) {
  QImage& image = *target.image;
  const QRect area = areaOf(bounds, image);
  if (area.isEmpty()) return;
  coverOutline(s, area, rule);
  if (brush.style() == Qt::SolidPattern) {
    const QRgb colour = solidPixel(brush.color());
    if (qAlpha(colour) == 0) return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      QRgb* row = rowOf(image, y);
      s.mask.forEachRun(y, [&](int from, int to, int coverage) {
        if (to - from == 1) {
          blendSolidPixel(row[from], colour, coverage);  // most runs are one edge pixel
        } else {
          blendSolid(row + from, to - from, colour, coverage);
        }
      });
    }
    return;
  }
  const std::shared_ptr<const GradientRamp> ramp = rampFor(brush.gradient()->stops());
  std::optional<LinearGradientFill> linear;
  std::optional<RadialGradientFill> radial;
  if (brush.style() == Qt::LinearGradientPattern) {
    const auto* gradient = static_cast<const QLinearGradient*>(brush.gradient());
    linear.emplace(*ramp, gradient->start(), gradient->finalStop(), target.transform);
  } else {
    const auto* gradient = static_cast<const QRadialGradient*>(brush.gradient());
    radial.emplace(*ramp, gradient->center(), gradient->radius(), gradient->focalPoint(),
                   target.transform);
  }
  constexpr int kSpare = 3;  // a radial gradient's steps come four at a time
  auto fetch = [&](int x, int y, int count, QRgb* out) {
    linear ? linear->row(x, y, count, out) : radial->row(x, y, count, out);
  };
  // An opaque gradient replaces what it fully covers, and Qt fetches its colours separately for
  // the spans it replaces and the spans it mixes; a translucent one is fetched along each run of
  // touching spans at once. Each fetch steps along the gradient afresh from its first pixel.
  const bool opaque = brush.isOpaque();
  constexpr int kFetchLimit = 2048;  // the most pixels Qt fetches at once
  for (int y = area.top(); y <= area.bottom(); ++y) {
    s.runs.clear();
    s.mask.forEachRun(y, [&](int from, int to, int coverage) {
      if (coverage > 0) s.runs.push_back({from, to, coverage});
    });
    QRgb* row = rowOf(image, y);
    for (size_t first = 0; first < s.runs.size();) {
      size_t last = first + 1;
      const bool full = s.runs[first].coverage == 255;
      while (last < s.runs.size() && s.runs[last].from == s.runs[last - 1].to &&
             (!opaque || (s.runs[last].coverage == 255) == full)) {
        ++last;
      }
      const int from = s.runs[first].from, to = s.runs[last - 1].to;
      if (opaque && full && linear) {
        // Replaced outright: the colours go straight into the image.
        for (int x = from; x < to; x += kFetchLimit) {
          linear->row(x, y, std::min(kFetchLimit, to - x), row + x);
        }
        first = last;
        continue;
      }
      s.colours.resize(size_t(to - from + kSpare));
      for (int x = from; x < to; x += kFetchLimit) {
        fetch(x, y, std::min(kFetchLimit, to - x), s.colours.data() + (x - from));
      }
      for (size_t r = first; r < last; ++r) {
        const Run& run = s.runs[r];
        const QRgb* colours = s.colours.data() + (run.from - from);
        if (opaque) {
          blendOpaqueSpan(row + run.from, colours, run.to - run.from, run.coverage);
        } else {
          blendSpan(row + run.from, colours, run.to - run.from, run.coverage);
        }
      }
      first = last;
    }
  }
}

// Whether the raster engine would find a shape with these control points anywhere on the
// image; it draws nothing otherwise.
bool reachesImage(const QRectF& controlPoints, const Target& target) {
  const QRectF device = target.transform.mapRect(controlPoints);
  return device.isValid() && device.intersects(QRectF(target.image->rect()));
}

}  // namespace

void fillPath(QPainter& painter, const QPainterPath& path, const QBrush& brush) {
  settleVectorRegisters();
  const std::optional<Target> target = targetOf(painter);
  const bool served =
      brush.style() == Qt::SolidPattern ? servedColour(brush.color()) : servedGradient(brush);
  if (!target || !served) {
    painter.fillPath(path, brush);
    return;
  }
  if (path.isEmpty() || !reachesImage(path.controlPointRect(), *target)) return;
  Scratch& s = scratch();
  elementsOf(path, s.path);
  flatten(s.path, *target, s);
  const QRectF bounds = boundsOf(s.outline.data(), s.outline.size());
  if (!withinReach(bounds)) {
    painter.fillPath(path, brush);
    return;
  }
  paintOutline(s, *target, brush, path.fillRule(), bounds);
}

void strokePath(QPainter& painter, const QPainterPath& path, const QPen& pen) {
  settleVectorRegisters();
  const std::optional<Target> target = targetOf(painter);
  // Pens at most a device pixel wide Qt draws with its cosmetic stroker.
  if (!target || pen.style() != Qt::SolidLine || pen.isCosmetic() ||
      pen.brush().style() != Qt::SolidPattern || !servedColour(pen.color()) ||
      (target->noShear && pen.widthF() * target->scale <= 1)) {
    painter.strokePath(path, pen);
    return;
  }
  if (path.isEmpty()) return;
  Scratch& s = scratch();
  // The engine's stroke: the outline of the pen along the path in the path's own coordinates,
  // filled by the winding rule.
  QStroker& stroker = s.stroker;
  stroker.setJoinStyle(pen.joinStyle());
  stroker.setCapStyle(pen.capStyle());
  stroker.setMiterLimit(pen.miterLimit());
  stroker.setStrokeWidth(pen.widthF());
  stroker.setForceOpen(false);
  stroker.setCurveThresholdFromTransform(target->transform);
  s.stroke.clear();
  stroker.begin(&s.stroke);
  const int count = path.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        stroker.moveTo(e.x, e.y);
        break;
      case QPainterPath::LineToElement:
        stroker.lineTo(e.x, e.y);
        break;
      case QPainterPath::CurveToElement: {
        const QPainterPath::Element c2 = path.elementAt(i + 1);
        const QPainterPath::Element end = path.elementAt(i + 2);
        stroker.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
        i += 2;
        break;
      }
      default:
        break;
    }
  }
  stroker.end();
  if (s.stroke.types.empty()) return;
  // As the engine, draw nothing unless the stroke's points reach the image.
  if (!reachesImage(boundsOf(s.stroke.points.data(), int(s.stroke.points.size())), *target)) {
    return;
  }
  flatten(s.stroke, *target, s);
  const QRectF bounds = boundsOf(s.outline.data(), s.outline.size());
  if (!withinReach(bounds)) {
    painter.strokePath(path, pen);
    return;
  }
  paintOutline(s, *target, pen.brush(), Qt::WindingFill, bounds);
}

}  // namespace ludo::canvas

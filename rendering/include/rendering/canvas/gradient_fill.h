#pragma once

#include <QBrush>
#include <QPointF>
#include <QRgb>
#include <QTransform>

#include <array>

namespace ludo::canvas {

// A gradient's colours, as Qt's raster engine lays them on device pixels: its premultiplied
// table of steps from start to end, padded beyond them.
using GradientRamp = std::array<QRgb, 1024>;

// The table Qt builds for these stops, taken from Qt itself.
GradientRamp gradientRampOf(const QGradientStops& stops);

// How Qt takes device pixels back to a gradient's coordinates: the inverse of the transform
// moved by 1/65536 of a pixel, so that centres on a boundary round one way.
struct GradientSampling {
  explicit GradientSampling(const QTransform& gradientToDevice);
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// A linear gradient's colours as Qt's raster engine lays them on device pixels: its table of
// steps from start to end, padded beyond them, looked up at each pixel's centre the way Qt steps
// along a span.
class LinearGradientFill {
 public:
  static constexpr int kSteps = 1024;
  using Ramp = GradientRamp;
  static Ramp rampOf(const QGradientStops& stops) { return gradientRampOf(stops); }

  // A gradient from `start` to `end` in the coordinates `gradientToDevice` maps to the device
  // (the painter's transform when the brush was set).
  LinearGradientFill(const Ramp& ramp, QPointF start, QPointF end,
                     const QTransform& gradientToDevice);

  // The colours of the span of `count` device pixels of row `y` from column `x`. Qt starts its
  // steps afresh at each span it blends, so spans cut as Qt cuts them give its colours exactly.
  void row(int x, int y, int count, QRgb* out) const;

 private:
  const Ramp& _ramp;
  GradientSampling _sampling;
  double _dx = 0, _dy = 0, _offset = 0;
  bool _flat = true;
};

// A radial gradient's colours as Qt's raster engine lays them on device pixels, with its
// four-at-a-time single-precision steps along a span (the SSE2 code every x86-64 processor runs).
// Served: a focal radius of zero, so that no pixel falls outside the gradient.
class RadialGradientFill {
 public:
  RadialGradientFill(const GradientRamp& ramp, QPointF centre, double radius, QPointF focal,
                     const QTransform& gradientToDevice);

  // As LinearGradientFill::row, but `out` must have room for three pixels more than `count`:
  // the steps come four at a time.
  void row(int x, int y, int count, QRgb* out) const;

 private:
  const GradientRamp& _ramp;
  GradientSampling _sampling;
  QPointF _focal;
  double _dx = 0, _dy = 0, _dr = 0, _a = 0;
};

}  // namespace ludo::canvas

#include "rendering/canvas/gradient_fill.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

#include "rendering/canvas/coverage_mask.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ludo::canvas {

GradientSampling::GradientSampling(const QTransform& gradientToDevice) {
  QTransform delta;
  delta.translate(1.0 / 65536, 1.0 / 65536);
  const QTransform inverse = (delta * gradientToDevice).inverted();
  m11 = inverse.m11();
  m12 = inverse.m12();
  m21 = inverse.m21();
  m22 = inverse.m22();
  dx = inverse.dx();
  dy = inverse.dy();
}

GradientRamp gradientRampOf(const QGradientStops& stops) {
  constexpr int kSteps = 1024;
  // A column of one pixel per step, each row's centre falling on its step exactly.
  QImage column(1, kSteps, QImage::Format_ARGB32_Premultiplied);
  column.fill(Qt::transparent);
  QLinearGradient gradient(QPointF(0, 0.5), QPointF(0, kSteps - 0.5));
  gradient.setStops(stops);
  {
    QPainter p(&column);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(column.rect(), gradient);
  }
  GradientRamp ramp{};
  for (int i = 0; i < kSteps; ++i) {
    ramp[size_t(i)] = reinterpret_cast<const QRgb*>(column.constScanLine(i))[0];
  }
  return ramp;
}

LinearGradientFill::LinearGradientFill(const Ramp& ramp, QPointF start, QPointF end,
                                       const QTransform& gradientToDevice)
    : _ramp(ramp), _sampling(gradientToDevice) {
  const double dx = end.x() - start.x(), dy = end.y() - start.y();
  const double length = dx * dx + dy * dy;
  if (length == 0) return;
  _flat = false;
  _dx = dx / length;
  _dy = dy / length;
  _offset = -_dx * start.x() - _dy * start.y();
}

void LinearGradientFill::row(int x, int y, int count, QRgb* out) const {
  // As Qt fetches a span: the step at its first pixel worked out in floating point, then carried
  // along in fixed point, 256ths of a step, where it fits.
  constexpr int kFixedBits = 8;
  constexpr double kFixedMax = double(std::numeric_limits<int>::max() >> (kFixedBits + 1));
  auto at = [this](int step) { return _ramp[size_t(std::clamp(step, 0, kSteps - 1))]; };
  auto atFixed = [&](int fixed) { return at((fixed + (1 << (kFixedBits - 1))) >> kFixedBits); };
  auto atReal = [&](double position) { return at(int(position * (kSteps - 1) + 0.5)); };
  if (_flat) {
    fillPixels(out, count, atFixed(0));
    return;
  }
  const double rx = _sampling.m21 * (y + 0.5) + _sampling.m11 * (x + 0.5) + _sampling.dx;
  const double ry = _sampling.m22 * (y + 0.5) + _sampling.m12 * (x + 0.5) + _sampling.dy;
  double t = (_dx * rx + _dy * ry + _offset) * (kSteps - 1);
  const double inc = (_dx * _sampling.m11 + _dy * _sampling.m12) * (kSteps - 1);
  if (inc > -1e-5 && inc < 1e-5) {
    fillPixels(out, count,
               std::abs(t) < kFixedMax ? atFixed(int(t * (1 << kFixedBits))) : atReal(t / kSteps));
    return;
  }
  if (std::abs(t) < kFixedMax && std::abs(inc) < kFixedMax &&
      std::abs(t + inc * count) < kFixedMax) {
    int fixed = int(t * (1 << kFixedBits));
    const int step = int(inc * (1 << kFixedBits));
    if (count <= 8) {
      // A shape's edge pixels come a few at a time: each clamped to the table, with no set-up.
      for (int i = 0; i < count; ++i, fixed += step) out[i] = atFixed(fixed);
      return;
    }
    // The steps move one way along the span: those before the table's first step (or past its
    // last) all take its end colour, and only those between need looking up.
    int i = 0;
    auto inTable = [&](int f) {
      const int index = (f + (1 << (kFixedBits - 1))) >> kFixedBits;
      return index >= 0 && index < kSteps;
    };
    for (; i < count && !inTable(fixed); ++i, fixed += step) out[i] = atFixed(fixed);
    if (i < count && step != 0) {
      // The last pixel still inside the table, found without a test per pixel.
      const qint64 edge = step > 0 ? (qint64(kSteps) << kFixedBits) - (1 << (kFixedBits - 1)) - 1
                                   : -(1 << (kFixedBits - 1));
      qint64 inside = (edge - fixed) / step;  // whole steps that stay inside
      inside = std::clamp<qint64>(inside + 1, 0, count - i);
      const int end = i + int(inside);
#if defined(__SSE2__)
      // Four steps at a time: the indices in one go, then the four colours.
      const __m128i half = _mm_set1_epi32(1 << (kFixedBits - 1));
      const __m128i step4 = _mm_set1_epi32(4 * step);
      __m128i fixed4 = _mm_setr_epi32(fixed, fixed + step, fixed + 2 * step, fixed + 3 * step);
      for (; i + 4 <= end; i += 4, fixed += 4 * step) {
        alignas(16) int index[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(index),
                        _mm_srai_epi32(_mm_add_epi32(fixed4, half), kFixedBits));
        fixed4 = _mm_add_epi32(fixed4, step4);
        out[i] = _ramp[size_t(index[0])];
        out[i + 1] = _ramp[size_t(index[1])];
        out[i + 2] = _ramp[size_t(index[2])];
        out[i + 3] = _ramp[size_t(index[3])];
      }
#endif
      for (; i < end; ++i, fixed += step) {
        out[i] = _ramp[size_t((fixed + (1 << (kFixedBits - 1))) >> kFixedBits)];
      }
    }
    for (; i < count; ++i, fixed += step) out[i] = atFixed(fixed);
    return;
  }
  for (int i = 0; i < count; ++i, t += inc) out[i] = atReal(t / kSteps);
}

RadialGradientFill::RadialGradientFill(const GradientRamp& ramp, QPointF centre, double radius,
                                       QPointF focal, const QTransform& gradientToDevice)
    : _ramp(ramp), _sampling(gradientToDevice), _focal(focal) {
  _dx = centre.x() - focal.x();
  _dy = centre.y() - focal.y();
  _dr = radius;
  _a = _dr * _dr - _dx * _dx - _dy * _dy;
}

void RadialGradientFill::row(int x, int y, int count, QRgb* out) const {
  if (qFuzzyIsNull(_a)) {
    fillPixels(out, count, QRgb(0));
    return;
  }
  // Qt's sums in double precision, in its order, for the span's first pixel and the change of
  // each from pixel to pixel.
  double rx = _sampling.m21 * (y + 0.5) + _sampling.dx + _sampling.m11 * (x + 0.5);
  double ry = _sampling.m22 * (y + 0.5) + _sampling.dy + _sampling.m12 * (x + 0.5);
  rx -= _focal.x();
  ry -= _focal.y();
  double invA = 1 / (2 * _a);
  const double deltaRx = _sampling.m11, deltaRy = _sampling.m12;
  double b = 2 * (rx * _dx + ry * _dy);  // the focal radius is zero
  double deltaB = 2 * (deltaRx * _dx + deltaRy * _dy);
  const double bDeltaB = 2 * b * deltaB;
  const double deltaBDeltaB = 2 * deltaB * deltaB;
  const double bb = b * b;
  const double deltaBb = deltaB * deltaB;
  b *= invA;
  deltaB *= invA;
  const double rr = rx * rx + ry * ry;
  const double deltaRr = deltaRx * deltaRx + deltaRy * deltaRy;
  const double rxPlusRy = 2 * (rx * deltaRx + ry * deltaRy);
  const double deltaRxPlusRy = 2 * deltaRr;
  invA *= invA;
  double det = (bb - 4 * _a * (0 - rr)) * invA;
  double deltaDet = (bDeltaB + deltaBb + 4 * _a * (rxPlusRy + deltaRr)) * invA;
  const double deltaDeltaDet = (deltaBDeltaB + 4 * _a * deltaRxPlusRy) * invA;

  // Then four pixels at a time in single precision.
  float dets[4], deltaDets4[4], bs[4];
  for (int i = 0; i < 4; ++i) {
    dets[i] = float(det);
    deltaDets4[i] = float(4 * deltaDet);
    bs[i] = float(b);
    det += deltaDet;
    deltaDet += deltaDeltaDet;
    b += deltaB;
  }
  const float deltaDeltaDet16 = float(16 * deltaDeltaDet);
  const float deltaDeltaDet6 = float(6 * deltaDeltaDet);
  const float deltaB4 = float(4 * deltaB);
  constexpr float kLast = 1023.0f;
#if defined(__SSE2__)
  __m128 detV = _mm_loadu_ps(dets), deltaDet4V = _mm_loadu_ps(deltaDets4), bV = _mm_loadu_ps(bs);
  const __m128 dd16 = _mm_set1_ps(deltaDeltaDet16), dd6 = _mm_set1_ps(deltaDeltaDet6);
  const __m128 db4 = _mm_set1_ps(deltaB4), zero = _mm_set1_ps(0.0f);
  const __m128 last = _mm_set1_ps(kLast), half = _mm_set1_ps(0.5f);
  for (int i = 0; i < count; i += 4) {
    const __m128 local = _mm_sub_ps(_mm_sqrt_ps(_mm_max_ps(zero, detV)), bV);
    const __m128 index = _mm_add_ps(_mm_mul_ps(local, last), half);
    alignas(16) int indices[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(indices),
                    _mm_cvttps_epi32(_mm_min_ps(last, _mm_max_ps(zero, index))));
    detV = _mm_add_ps(_mm_add_ps(detV, deltaDet4V), dd6);
    deltaDet4V = _mm_add_ps(deltaDet4V, dd16);
    bV = _mm_add_ps(bV, db4);
    for (int k = 0; k < 4; ++k) out[i + k] = _ramp[size_t(indices[k])];
  }
#else
  for (int i = 0; i < count; i += 4) {
    for (int k = 0; k < 4; ++k) {
      const float local = std::sqrt(std::max(0.0f, dets[k])) - bs[k];
      const float index = local * kLast + 0.5f;
      out[i + k] = _ramp[size_t(int(std::min(kLast, std::max(0.0f, index))))];
      dets[k] = (dets[k] + deltaDets4[k]) + deltaDeltaDet6;
      deltaDets4[k] += deltaDeltaDet16;
      bs[k] += deltaB4;
    }
  }
#endif
}

}  // namespace ludo::canvas

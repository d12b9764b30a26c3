#include "rendering/canvas/coverage_mask.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ludo::canvas {

namespace {

constexpr long kOne = 256;  // a pixel, in the grid's units

// Qt rounds every corner of a filled path to 1/64 of a pixel before it rasterises.
long onGrid(double v) {
  return long(std::floor(v * 64 + 0.5)) * (kOne / 64);
}

// Rounded towards minus infinity, whatever the signs.
long floorDiv(long numerator, long denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  long q = numerator / denominator;
  if (numerator % denominator < 0) --q;
  return q;
}

// Qt's rounded product of each channel of `x` with `a` / 255.
inline QRgb byteMul(QRgb x, uint a) {
  quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
  t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
  t &= 0x00ff00ff00ff00ffull;
  return QRgb(t) | QRgb(t >> 24);
}

}  // namespace

void CoverageMask::reset(QRect area) {
  _area = area.isValid() ? area : QRect();
  const size_t pixels = size_t(std::max(_area.width(), 0)) * size_t(std::max(_area.height(), 0));
  _cover.assign(pixels, 0);
  _area256.assign(pixels, 0);
  _coverBefore.assign(size_t(std::max(_area.height(), 0)), 0);
}

void CoverageMask::addPolygon(const QPointF* points, int count) {
  if (count < 2 || _area.isEmpty()) return;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()) ||
        std::abs(points[i].x()) > 1e6 || std::abs(points[i].y()) > 1e6) {
      return;
    }
  }
  const long ox = long(_area.left()) * kOne, oy = long(_area.top()) * kOne;
  const QPointF last = points[count - 1];
  long px = onGrid(last.x()) - ox, py = onGrid(last.y()) - oy;
  for (int i = 0; i < count; ++i) {
    const long x = onGrid(points[i].x()) - ox, y = onGrid(points[i].y()) - oy;
    _addEdge(px, py, x, y);
    px = x;
    py = y;
  }
}

// An edge going down the screen adds coverage to everything right of it, one going up takes it
// away, as Qt counts winding. The edge is cut into one piece per row it crosses, each crossing
// with a row's boundary rounded down to the grid.
void CoverageMask::_addEdge(long x0, long y0, long x1, long y1) {
  if (y0 == y1) return;
  const long dx = x1 - x0, dy = y1 - y0;
  const int firstRow = int(floorDiv(y0, kOne)), lastRow = int(floorDiv(y1, kOne));
  const int step = dy > 0 ? 1 : -1;
  long x = x0, y = y0 - firstRow * kOne;
  for (int row = firstRow; row != lastRow; row += step) {
    const long boundary = dy > 0 ? (row + 1) * kOne : row * kOne;
    const long crossing = x0 + floorDiv(dx * (boundary - y0), dy);
    _addRowPiece(row, x, y, crossing, dy > 0 ? kOne : 0);
    x = crossing;
    y = dy > 0 ? 0 : kOne;
  }
  _addRowPiece(lastRow, x, y, x1, y1 - lastRow * kOne);
}

// A piece of edge within one row, from (xa, ya) to (xb, yb), the heights within the row: cut
// again at each pixel boundary it crosses, each crossing rounded down to the grid.
void CoverageMask::_addRowPiece(int row, long xa, long ya, long xb, long yb) {
  if (ya == yb || row < 0 || row >= _area.height()) return;
  const int width = _area.width();
  int* cover = _cover.data() + size_t(row) * size_t(width);
  int* area = _area256.data() + size_t(row) * size_t(width);
  auto add = [&](long column, long from, long to, long height) {
    if (column < 0) {
      _coverBefore[size_t(row)] += int(height);
    } else if (column < width) {
      cover[column] += int(height);
      area[column] += int((from + to) * height);
    }
  };
  const long first = floorDiv(xa, kOne), last = floorDiv(xb, kOne);
  if (first == last) {
    add(first, xa - first * kOne, xb - last * kOne, yb - ya);
    return;
  }
  const long dx = xb - xa, dy = yb - ya;
  const int step = dx > 0 ? 1 : -1;
  long y = ya, from = xa - first * kOne;
  for (long column = first; column != last; column += step) {
    const long boundary = dx > 0 ? (column + 1) * kOne : column * kOne;
    const long crossing = ya + floorDiv(dy * (boundary - xa), dx);
    add(column, from, dx > 0 ? kOne : 0, crossing - y);
    y = crossing;
    from = dx > 0 ? 0 : kOne;
  }
  add(last, from, xb - last * kOne, yb - y);
}

void CoverageMask::row(int y, unsigned char* out) const {
  const int r = y - _area.top();
  const int width = _area.width();
  if (r < 0 || r >= _area.height()) {
    std::fill_n(out, width, 0);
    return;
  }
  const int* cover = _cover.data() + size_t(r) * size_t(width);
  const int* area = _area256.data() + size_t(r) * size_t(width);
  int left = _coverBefore[size_t(r)];
  for (int c = 0; c < width; ++c) {
    left += cover[c];
    // Twice the covered area in 256ths of 256ths, rounded down to 256ths, then its size.
    const int steps = std::abs((left * int(2 * kOne) - area[c]) >> 9);
    out[c] = (unsigned char)std::min(steps, 255);
  }
}

void blendSolid(QRgb* pixels, const unsigned char* coverage, int count, QRgb color) {
  for (int i = 0; i < count; ++i) {
    const uint c = coverage[i];
    if (c == 0) continue;
    const QRgb s = c == 255 ? color : byteMul(color, c);
    const uint inverse = 255 - qAlpha(s);
    pixels[i] = inverse == 0 ? s : s + byteMul(pixels[i], inverse);
  }
}

void blendSpan(QRgb* pixels, const QRgb* source, const unsigned char* coverage, int count) {
  for (int i = 0; i < count; ++i) {
    const uint c = coverage[i];
    if (c == 0) continue;
    const QRgb s = c == 255 ? source[i] : byteMul(source[i], c);
    const uint inverse = 255 - qAlpha(s);
    pixels[i] = inverse == 0 ? s : s + byteMul(pixels[i], inverse);
  }
}

LinearGradientFill::Ramp LinearGradientFill::rampOf(const QGradientStops& stops) {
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
  Ramp ramp{};
  for (int i = 0; i < kSteps; ++i) {
    ramp[size_t(i)] = reinterpret_cast<const QRgb*>(column.constScanLine(i))[0];
  }
  return ramp;
}

LinearGradientFill::LinearGradientFill(const Ramp& ramp, QPointF start, QPointF end,
                                       const QTransform& deviceToGradient)
    : _ramp(ramp), _toGradient(deviceToGradient) {
  const double dx = end.x() - start.x(), dy = end.y() - start.y();
  const double length = dx * dx + dy * dy;
  if (length == 0) return;
  _flat = false;
  _dx = dx / length;
  _dy = dy / length;
  _offset = -_dx * start.x() - _dy * start.y();
}

void LinearGradientFill::row(int x, int y, int count, QRgb* out) const {
  for (int i = 0; i < count; ++i) {
    double step = 0;
    if (!_flat) {
      const QPointF p = _toGradient.map(QPointF(x + i + 0.5, y + 0.5));
      // Qt finds the step in fixed point, 256ths of a step, rounded to the nearest.
      const double t = (_dx * p.x() + _dy * p.y() + _offset) * (kSteps - 1);
      step = std::abs(t) < (1 << 20) ? (int(t * 256) + 128) >> 8 : t;
    }
    out[i] = _ramp[size_t(std::clamp(int(step), 0, kSteps - 1))];
  }
}

}  // namespace ludo::canvas

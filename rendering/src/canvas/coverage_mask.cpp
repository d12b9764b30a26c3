#include "rendering/canvas/coverage_mask.h"

#include "rendering/canvas/device_image.h"

#include <QImage>
#include <QPainter>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

namespace ludo::canvas {

namespace {

constexpr long kOne = 256;  // a pixel, in the grid's units

// Qt rounds every corner of a filled path to 1/64 of a pixel before it rasterises.
long onGrid(double v) {
  const double scaled = v * 64 + 0.5;
  const long whole = long(scaled);
  return (whole - (double(whole) > scaled)) * (kOne / 64);
}

// Rounded towards minus infinity, whatever the signs. Both lie well within 2^53, where a double
// holds them exactly, and the quotient is small: a quotient that is not whole then lies at least
// 1 / denominator from the nearest whole number, far more than the division's rounding, so the
// floor of the double quotient is exact (and costs less than an integer division).
long floorDiv(long numerator, long denominator) {
  const double q = double(numerator) / double(denominator);
  const long t = long(q);
  return t - (double(t) > q);
}

// floor((start + k * increment) / denominator) for k = 0, 1, 2, ..., denominator > 0. Over
// many steps, one division at the start, then a whole part and a remainder carried along; over
// one or two, a division each, which costs less than setting that up.
class Stepper {
 public:
  Stepper(long start, long increment, long denominator, long steps)
      : _start(start), _increment(increment), _denominator(denominator), _carried(steps > 2) {
    if (_carried) {
      _value = floorDiv(start, denominator);
      _remainder = start - _value * denominator;
      _lift = floorDiv(increment, denominator);
      _rest = increment - _lift * denominator;
    } else {
      _value = floorDiv(start, denominator);
    }
  }
  long value() const { return _value; }
  void advance() {
    if (!_carried) {
      _start += _increment;
      _value = floorDiv(_start, _denominator);
      return;
    }
    _value += _lift;
    _remainder += _rest;
    if (_remainder >= _denominator) {
      ++_value;
      _remainder -= _denominator;
    }
  }

 private:
  long _start, _increment, _denominator;
  bool _carried;
  long _value = 0, _remainder = 0, _lift = 0, _rest = 0;
};

}  // namespace

void CoverageMask::reset(QRect area, Qt::FillRule rule) {
  _area = area.isValid() ? area : QRect();
  _evenOdd = rule == Qt::OddEvenFill;
  const size_t rows = size_t(std::max(_area.height(), 0));
  if (_cells.size() < rows) _cells.resize(rows);
  for (size_t r = 0; r < rows; ++r) _cells[r].clear();
  _sorted.assign(rows, 1);
  _coverBefore.assign(rows, 0);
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

inline void CoverageMask::_addCell(int row, int column, int cover, int area) {
  std::vector<Cell>& cells = _cells[size_t(row)];
  _sorted[size_t(row)] = 0;
  // The pieces of one edge, and of the next, mostly fall in the pixel the last one did.
  if (!cells.empty() && cells.back().x == column) {
    cells.back().cover += cover;
    cells.back().area += area;
  } else {
    cells.push_back({column, cover, area});
  }
}

// An edge going down the screen adds coverage to everything right of it, one going up takes it
// away, as Qt counts winding. The edge is cut into one piece per row it crosses, each crossing
// with a row's boundary rounded down to the grid.
void CoverageMask::_addEdge(long x0, long y0, long x1, long y1) {
  if (y0 == y1) return;
  const long dx = x1 - x0, dy = y1 - y0;
  // A pixel is 256 units: shifting rounds down whatever the sign.
  const int firstRow = int(y0 >> 8), lastRow = int(y1 >> 8);
  const long column = x0 >> 8;
  if (firstRow == lastRow && column == (x1 >> 8) && column >= 0 && column < _area.width() &&
      firstRow >= 0 && firstRow < _area.height()) {
    // Within one pixel, as most edges of a small shape are.
    const long base = column * kOne;
    _addCell(firstRow, int(column), int(dy), int((x0 - base + x1 - base) * dy));
    return;
  }
  if (firstRow == lastRow) {
    _addRowPiece(firstRow, x0, y0 - firstRow * kOne, x1, y1 - firstRow * kOne);
    return;
  }
  const int step = dy > 0 ? 1 : -1;
  // Where the edge crosses each row boundary, rounded down: x0 + floor(m / |dy|) with m growing
  // by dx * 256 a row, carried as a whole part and a remainder instead of a division a row.
  const long denominator = dy > 0 ? dy : -dy;
  const long first = dy > 0 ? (firstRow + 1) * kOne - y0 : y0 - firstRow * kOne;
  Stepper crossing(dx * first, dx * kOne, denominator, std::abs(lastRow - firstRow));
  long x = x0, y = y0 - firstRow * kOne;
  const long leave = dy > 0 ? kOne : 0;
  const int width = _area.width(), height = _area.height();
  for (int row = firstRow; row != lastRow; row += step) {
    const long next = x0 + crossing.value();
    const long column = x >> 8;
    if (column == (next >> 8) && column >= 0 && column < width && row >= 0 && row < height &&
        y != leave) {
      // A steep edge crosses most rows within one pixel: its cell, without cutting the piece.
      const long base = column * kOne;
      _addCell(row, int(column), int(leave - y), int((x - base + next - base) * (leave - y)));
    } else {
      _addRowPiece(row, x, y, next, leave);
    }
    x = next;
    y = kOne - leave;
    crossing.advance();
  }
  _addRowPiece(lastRow, x, y, x1, y1 - lastRow * kOne);
}

// A piece of edge within one row, from (xa, ya) to (xb, yb), the heights within the row: cut
// again at each pixel boundary it crosses, each crossing rounded down to the grid.
void CoverageMask::_addRowPiece(int row, long xa, long ya, long xb, long yb) {
  if (ya == yb || row < 0 || row >= _area.height()) return;
  const int width = _area.width();
  auto add = [&](long column, long from, long to, long height) {
    if (column < 0) {
      _coverBefore[size_t(row)] += int(height);
    } else if (column < width && height != 0) {
      _addCell(row, int(column), int(height), int((from + to) * height));
    }
  };
  const long first = xa >> 8, last = xb >> 8;
  if (first == last) {
    add(first, xa - first * kOne, xb - last * kOne, yb - ya);
    return;
  }
  const long dx = xb - xa, dy = yb - ya;
  const int step = dx > 0 ? 1 : -1;
  // Where the piece crosses each column boundary, as the edge's row crossings are found.
  const long denominator = dx > 0 ? dx : -dx;
  const long firstGap = dx > 0 ? (first + 1) * kOne - xa : xa - first * kOne;
  Stepper crossing(dy * firstGap, dy * kOne, denominator, std::abs(last - first));
  long y = ya, from = xa - first * kOne;
  for (long column = first; column != last; column += step) {
    const long next = ya + crossing.value();
    add(column, from, dx > 0 ? kOne : 0, next - y);
    y = next;
    from = dx > 0 ? 0 : kOne;
    crossing.advance();
  }
  add(last, from, xb - last * kOne, yb - y);
}

const std::vector<CoverageMask::Cell>& CoverageMask::_sortedRow(int row) {
  std::vector<Cell>& cells = _cells[size_t(row)];
  if (_sorted[size_t(row)]) return cells;
  _sorted[size_t(row)] = 1;
  // Most rows hold a few cells per edge crossing them, where an insertion sort is all it takes;
  // a row an edge runs along holds a cell for each of its pixels, often in reverse order.
  auto byColumn = [](const Cell& a, const Cell& b) { return a.x < b.x; };
  if (cells.size() > 24) {
    std::stable_sort(cells.begin(), cells.end(), byColumn);
  } else {
    for (size_t i = 1; i < cells.size(); ++i) {
      const Cell cell = cells[i];
      size_t j = i;
      for (; j > 0 && cells[j - 1].x > cell.x; --j) cells[j] = cells[j - 1];
      cells[j] = cell;
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (kept > 0 && cells[kept - 1].x == cells[i].x) {
      cells[kept - 1].cover += cells[i].cover;
      cells[kept - 1].area += cells[i].area;
    } else {
      cells[kept++] = cells[i];
    }
  }
  cells.resize(kept);
  return cells;
}

void CoverageMask::row(int y, unsigned char* out) {
  const int left = _area.left();
  forEachRun(y, [&](int from, int to, int coverage) {
    std::fill(out + (from - left), out + (to - left), (unsigned char)coverage);
  });
}

#if defined(__SSE2__)
namespace {

// Four pixels at a time, each channel in a 16-bit lane, with the same rounded products as
// byteMul: no lane can overflow, as x * a + (x * a >> 8) + 128 stays below 2^16.
inline __m128i byteMul4(__m128i pixels, __m128i alpha16) {
  const __m128i low = _mm_set1_epi16(0x00ff);
  const __m128i half = _mm_set1_epi16(0x0080);
  __m128i rb = _mm_mullo_epi16(_mm_and_si128(pixels, low), alpha16);
  __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(pixels, 8), alpha16);
  rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
  ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
  return _mm_or_si128(_mm_andnot_si128(low, ag), rb);
}

// Each pixel's alpha in both 16-bit lanes of its 32 bits.
inline __m128i alphas4(__m128i pixels) {
  const __m128i a = _mm_srli_epi32(pixels, 24);
  return _mm_or_si128(a, _mm_slli_epi32(a, 16));
}

// (x * a + y * b) / 255 per channel in one rounding, a + b = 255, as Qt mixes two pixels.
inline __m128i interpolate4(__m128i x, __m128i a16, __m128i y, __m128i b16) {
  const __m128i low = _mm_set1_epi16(0x00ff);
  const __m128i half = _mm_set1_epi16(0x0080);
  __m128i rb = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(x, low), a16),
                             _mm_mullo_epi16(_mm_and_si128(y, low), b16));
  __m128i ag = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(x, 8), a16),
                             _mm_mullo_epi16(_mm_srli_epi16(y, 8), b16));
  rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
  ag = _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half);
  return _mm_or_si128(_mm_andnot_si128(low, ag), rb);
}

inline __m128i load4(const QRgb* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void store4(QRgb* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

}  // namespace
#endif

void fillPixels(QRgb* pixels, int count, QRgb pixel) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(int(pixel));
  for (; i + 8 <= count; i += 8) {
    store4(pixels + i, four);
    store4(pixels + i + 4, four);
  }
  if (i + 4 <= count) {
    store4(pixels + i, four);
    i += 4;
  }
#endif
  for (; i < count; ++i) pixels[i] = pixel;
}

void blendSolid(QRgb* pixels, int count, QRgb color, int coverage) {
  if (coverage <= 0) return;
  const QRgb s = coverage >= 255 ? color : byteMul(color, uint(coverage));
  const uint inverse = 255 - qAlpha(s);
  if (inverse == 0) {
    fillPixels(pixels, count, s);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i colour = _mm_set1_epi32(int(s));
  const __m128i inverse16 = _mm_set1_epi16(short(inverse));
  for (; i + 4 <= count; i += 4) {
    store4(pixels + i, _mm_add_epi32(colour, byteMul4(load4(pixels + i), inverse16)));
  }
#endif
  for (; i < count; ++i) pixels[i] = s + byteMul(pixels[i], inverse);
}

void blendSpan(QRgb* pixels, const QRgb* source, int count, int coverage) {
  if (coverage <= 0) return;
  // Over every pixel: s + d * (255 - alpha of s), s the source at the coverage. A source pixel
  // that is opaque or clear comes out the same by that sum as taken alone.
  int i = 0;
#if defined(__SSE2__)
  const __m128i coverage16 = _mm_set1_epi16(short(coverage));
  const __m128i full16 = _mm_set1_epi16(255);
  for (; i + 4 <= count; i += 4) {
    __m128i s = load4(source + i);
    if (coverage < 255) s = byteMul4(s, coverage16);
    const __m128i inverse16 = _mm_sub_epi16(full16, alphas4(s));
    store4(pixels + i, _mm_add_epi32(s, byteMul4(load4(pixels + i), inverse16)));
  }
#endif
  for (; i < count; ++i) {
    const QRgb s = coverage >= 255 ? source[i] : byteMul(source[i], uint(coverage));
    const uint inverse = 255 - qAlpha(s);
    pixels[i] = inverse == 0 ? s : s + byteMul(pixels[i], inverse);
  }
}

void blendOpaqueSpan(QRgb* pixels, const QRgb* source, int count, int coverage) {
  if (coverage <= 0) return;
  if (coverage >= 255) {
    std::copy_n(source, count, pixels);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i a16 = _mm_set1_epi16(short(coverage));
  const __m128i b16 = _mm_set1_epi16(short(255 - coverage));
  for (; i + 4 <= count; i += 4) {
    store4(pixels + i, interpolate4(load4(source + i), a16, load4(pixels + i), b16));
  }
#endif
  const quint64 a = uint(coverage), b = 255 - uint(coverage);
  constexpr quint64 kChannels = 0x00ff00ff00ff00ffull;
  for (; i < count; ++i) {
    quint64 t = ((quint64(source[i]) | (quint64(source[i]) << 24)) & kChannels) * a;
    t += ((quint64(pixels[i]) | (quint64(pixels[i]) << 24)) & kChannels) * b;
    t = (t + ((t >> 8) & kChannels) + 0x0080008000800080ull) >> 8;
    t &= kChannels;
    pixels[i] = QRgb(t) | QRgb(t >> 24);
  }
}

}  // namespace ludo::canvas

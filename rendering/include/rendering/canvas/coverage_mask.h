#pragma once

#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>

#include <algorithm>
#include <vector>

#include "rendering/canvas/device_image.h"

namespace ludo::canvas {

// Antialiased coverage of polygons filled by either fill rule, worked out to the step as
// Qt's raster engine works it out: corners rounded to 1/64 of a device pixel, every crossing of
// an edge with the pixel grid rounded down to 1/256, each pixel given the share of its area the
// polygons cover in 256ths, rounded down, 255 at most. Small shapes drawn on every frame (a
// tumbling die's pips and outline) are filled through it without a QPainter, whose set-up and
// span machinery cost more than the shapes themselves.
class CoverageMask {
 public:
  // Empties the mask and makes it cover the device pixels of `area`, the polygons to come filled
  // by `rule`.
  void reset(QRect area, Qt::FillRule rule = Qt::WindingFill);
  // Adds the closed polygon through `count` device points; the last joins the first.
  void addPolygon(const QPointF* points, int count);

  QRect area() const { return _area; }
  // The coverage of the pixels of device row `y` within the area, one byte each, into `out`.
  void row(int y, unsigned char* out);
  // The pixels of device row `y` within the area as runs of one coverage each, left to right:
  // `run(from, to, coverage)` for the device columns [from, to). Only pixels an edge crosses
  // make runs of their own; between them lie long runs, empty or full, with nothing to work out.
  template <typename Run>
  void forEachRun(int y, Run&& run);

 private:
  // What the edges crossing one pixel add up to, in 256ths of a pixel: their height, signed
  // (down is positive), and each piece's height times the sum of its two horizontal positions
  // within the pixel.
  struct Cell {
    int x, cover, area;
  };

  void _addEdge(long x0, long y0, long x1, long y1);
  void _addRowPiece(int row, long xa, long ya, long xb, long yb);
  void _addCell(int row, int column, int cover, int area);
  // The row's cells in column order, one per column.
  const std::vector<Cell>& _sortedRow(int row);
  int _coverage(int cover, int area) const {
    // Twice the covered area in 256ths of 256ths, rounded down to 256ths, then its size.
    const int steps = (cover * 512 - area) >> 9;
    const int size = steps < 0 ? -steps : steps;
    if (!_evenOdd) return std::min(size, 255);
    // Every second winding is outside.
    const int folded = size & 511;
    return folded > 256 ? 512 - folded : std::min(folded, 255);
  }

  QRect _area;
  bool _evenOdd = false;
  std::vector<std::vector<Cell>> _cells;  // per row, reused from shape to shape
  std::vector<char> _sorted;
  std::vector<int> _coverBefore;  // per row, the height of edge crossing left of the area
};

template <typename Run>
void CoverageMask::forEachRun(int y, Run&& run) {
  const int r = y - _area.top();
  const int left = _area.left(), width = _area.width();
  if (width <= 0) return;
  if (r < 0 || r >= _area.height()) {
    run(left, left + width, 0);
    return;
  }
  int cover = _coverBefore[size_t(r)];
  int x = 0;
  for (const Cell& cell : _sortedRow(r)) {
    if (cell.x > x) run(left + x, left + cell.x, _coverage(cover, 0));
    cover += cell.cover;
    run(left + cell.x, left + cell.x + 1, _coverage(cover, cell.area));
    x = cell.x + 1;
  }
  if (x < width) run(left + x, left + width, _coverage(cover, 0));
}

// Sets `count` pixels to `pixel`, sixteen bytes at a store (a plain loop stores one pixel each).
void fillPixels(QRgb* pixels, int count, QRgb pixel);

// Source-over of the premultiplied colour `color` onto `count` premultiplied pixels at
// `coverage` (0..255), with Qt's rounding.
void blendSolid(QRgb* pixels, int count, QRgb color, int coverage);

// Qt's rounded product of each channel of `x` with `a` / 255.
inline QRgb byteMul(QRgb x, uint a) {
  quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
  t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
  t &= 0x00ff00ff00ff00ffull;
  return QRgb(t) | QRgb(t >> 24);
}

// The same for one pixel, inline: the edge pixels of a shape come one at a time.
inline void blendSolidPixel(QRgb& pixel, QRgb color, int coverage) {
  if (coverage <= 0) return;
  const QRgb s = coverage >= 255 ? color : byteMul(color, uint(coverage));
  const uint inverse = 255 - qAlpha(s);
  pixel = inverse == 0 ? s : s + byteMul(pixel, inverse);
}

// Source-over of `count` premultiplied `source` pixels onto `pixels` at `coverage` (0..255),
// with Qt's rounding.
void blendSpan(QRgb* pixels, const QRgb* source, int count, int coverage);

// The same for opaque `source` pixels, as Qt composes them: at partial coverage each pixel is
// the source and the old pixel mixed in one rounding, not source-over's two.
void blendOpaqueSpan(QRgb* pixels, const QRgb* source, int count, int coverage);

}  // namespace ludo::canvas

#pragma once

#include <QBrush>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QTransform>

#include <array>
#include <vector>

namespace ludo::canvas {

// Antialiased coverage of polygons filled by the non-zero winding rule, worked out to the step as
// Qt's raster engine works it out: corners rounded to 1/64 of a device pixel, every crossing of
// an edge with the pixel grid rounded down to 1/256, each pixel given the share of its area the
// polygons cover in 256ths, rounded down, 255 at most. Small shapes drawn on every frame (a
// tumbling die's pips and outline) are filled through it without a QPainter, whose set-up and
// span machinery cost more than the shapes themselves.
class CoverageMask {
 public:
  // Empties the mask and makes it cover the device pixels of `area`.
  void reset(QRect area);
  // Adds the closed polygon through `count` device points; the last joins the first.
  void addPolygon(const QPointF* points, int count);

  QRect area() const { return _area; }
  // The coverage of the pixels of device row `y` within the area, one byte each, into `out`.
  void row(int y, unsigned char* out) const;

 private:
  void _addEdge(long x0, long y0, long x1, long y1);
  void _addRowPiece(int row, long xa, long ya, long xb, long yb);

  QRect _area;
  // Per pixel, in 256ths of a pixel: the height of edge crossing it, signed (down is positive),
  // and that height times the sum of the crossing's two horizontal positions within the pixel.
  // Per row, the height of edge crossing left of the area.
  std::vector<int> _cover, _area256;
  std::vector<int> _coverBefore;
};

// Source-over of the premultiplied colour `color` onto `count` premultiplied pixels, each at its
// coverage, with Qt's rounding.
void blendSolid(QRgb* pixels, const unsigned char* coverage, int count, QRgb color);

// Source-over of opaque or premultiplied `source` pixels onto `pixels`, each at its coverage,
// with Qt's rounding.
void blendSpan(QRgb* pixels, const QRgb* source, const unsigned char* coverage, int count);

// A linear gradient's colours as Qt's raster engine lays them on device pixels: its table of
// steps from start to end, padded beyond them, looked up at each pixel's centre.
class LinearGradientFill {
 public:
  static constexpr int kSteps = 1024;
  using Ramp = std::array<QRgb, kSteps>;

  // The premultiplied table Qt builds for these stops, taken from Qt itself.
  static Ramp rampOf(const QGradientStops& stops);

  // A gradient from `start` to `end` in the coordinates `deviceToGradient` maps device points to.
  LinearGradientFill(const Ramp& ramp, QPointF start, QPointF end,
                     const QTransform& deviceToGradient);

  // The colours of `count` device pixels of row `y` from column `x`.
  void row(int x, int y, int count, QRgb* out) const;

 private:
  const Ramp& _ramp;
  QTransform _toGradient;
  double _dx = 0, _dy = 0, _offset = 0;
  bool _flat = true;
};

}  // namespace ludo::canvas

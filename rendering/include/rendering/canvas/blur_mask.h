#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QTransform>

#include <array>

class QPainter;

namespace ludo::canvas {

// The sigma of a shadow given by its blur radius (as box shadows and text shadows are given).
double sigmaForRadius(double radius);

// Widths of three boxes whose successive blurs have the variance of a normal Gaussian of sigma.
std::array<int, 3> gaussianBoxWidths(double sigma);

// Blurs an 8-bit alpha image in place with three box-blur passes, which approximate a normal
// Gaussian of `sigma` pixels. Pixels beyond the image count as transparent.
void gaussianBlurAlpha(QImage& alpha8, double sigma);

// A shape filled and blurred by a normal Gaussian (spreading inside and outside its outline),
// rendered in device pixels and cached per shape, sigma, colour, transform scale and pixel ratio.
class BlurMask {
 public:
  // Fills `path` (in the painter's current coordinates) with `color`, blurred by `sigma` logical
  // pixels. A sigma of 0 or less fills the path plainly.
  static void fillPath(QPainter& painter, const QPainterPath& path, const QColor& color,
                       double sigma);

  // The same for a shape drawn at many places, such as a glow behind each of several tokens: a
  // wide blur is made once per shape and serves every sub-pixel place, moved there by sampling
  // between its pixels, which differs from blurring the moved shape by a level at most.
  static void fillSoftPath(QPainter& painter, const QPainterPath& path, const QColor& color,
                           double sigma);

  // The same for a rounded rectangle. Under a painter that only scales and moves, a long one is
  // blurred at a small size and its straight middle stretched, which gives the same pixels.
  // `covered` (in the painter's coordinates) is an area that something opaque drawn over the
  // shadow hides whole: the shadow's whole pixels there are left undrawn.
  static void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius,
                              const QColor& color, double sigma, const QRectF& covered = {});

  // The blurred coverage of `path` mapped by `toDevice`, as Format_Alpha8; `origin` receives the
  // device position of its top-left pixel.
  static QImage mask(const QPainterPath& path, double sigma, const QTransform& toDevice,
                     QPoint* origin);

  static int cachedImages();
  static void clearCache();
  // Keeps the masks used last, up to `bytes`.
  static void shrinkCache(qsizetype bytes);
};

}  // namespace ludo::canvas

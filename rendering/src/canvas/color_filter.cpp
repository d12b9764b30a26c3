/*
 * Tints a copy of an image with one colour, leaving the input as it was. Both paths work on
 * premultiplied 32-bit pixels: FilterMode::Color goes through colorBlend, which computes each
 * pixel by hand, and any other mode is a QPainter fill that darkens. colorBlend gives the tint the
 * luminosity of the pixel below, then weighs tint, pixel and mix by their alphas.
 */
#include "rendering/canvas/color_filter.h"

#include <QPainter>

#include <algorithm>

namespace ludo::canvas {

namespace {

struct Rgb {
  double r, g, b;
};

double lum(Rgb c) {
  return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

Rgb clipColor(Rgb c) {
  const double l = lum(c);
  const double n = std::min({c.r, c.g, c.b});
  const double x = std::max({c.r, c.g, c.b});
  // Pulls the channels towards l, which keeps the luminosity: with l = 0.2 and a lowest channel of
  // -0.2, distances halve and that channel lands on 0.
  if (n < 0)
    c = {l + (c.r - l) * l / (l - n), l + (c.g - l) * l / (l - n), l + (c.b - l) * l / (l - n)};
  if (x > 1) {
    c = {l + (c.r - l) * (1 - l) / (x - l), l + (c.g - l) * (1 - l) / (x - l),
         l + (c.b - l) * (1 - l) / (x - l)};
  }
  return c;
}

Rgb setLum(Rgb c, double l) {
  const double d = l - lum(c);
  return clipColor({c.r + d, c.g + d, c.b + d});
}

QImage colorBlend(const QImage& image, const QColor& color) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const double as = color.alphaF();
  const Rgb cs{color.redF(), color.greenF(), color.blueF()};
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb p = line[x];
      const double ad = qAlpha(p) / 255.0;
      // Luminosity needs the channels with alpha divided out; a clear pixel would divide by zero,
      // so it counts as black.
      const Rgb cd = ad > 0
                         ? Rgb{qRed(p) / 255.0 / ad, qGreen(p) / 255.0 / ad, qBlue(p) / 255.0 / ad}
                         : Rgb{0, 0, 0};
      const Rgb mixed = setLum(cs, lum(cd));
      // Premultiplied result of the W3C general formula for a non-separable mode.
      const double ar = as + ad * (1 - as);
      auto channel = [&](double s, double d, double m) {
        return as * (1 - ad) * s + ad * (1 - as) * d + as * ad * m;
      };
      const double r = channel(cs.r, cd.r, mixed.r);
      const double g = channel(cs.g, cd.g, mixed.g);
      const double b = channel(cs.b, cd.b, mixed.b);
      auto byte = [](double v) { return std::clamp(int(v * 255 + 0.5), 0, 255); };
      const int a = byte(ar);
      // Premultiplied channels must not exceed their alpha.
      line[x] = qRgba(std::min(byte(r), a), std::min(byte(g), a), std::min(byte(b), a), a);
    }
  }
  return out;
}

}  // namespace

QImage colorFiltered(const QImage& image, const QColor& color, FilterMode mode) {
  if (mode == FilterMode::Color) return colorBlend(image, color);
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Darken);
  // The painter counts logical units, so a 200-pixel width at ratio 2 is filled as 100.
  p.fillRect(QRectF(QPointF(0, 0), out.deviceIndependentSize()), color);
  return out;
}

}  // namespace ludo::canvas

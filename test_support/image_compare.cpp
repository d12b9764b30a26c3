/*
 * Walks two images in step and folds their channel differences into one result.
 */
#include "image_compare.h"

#include <algorithm>
#include <cstdlib>

namespace ludo::testing {

ImageDifference compareImages(const QImage& a, const QImage& b, Channels channels) {
  ImageDifference d;
  // A channel left out counts as 0 below, so it can affect neither the largest difference nor the
  // count.
  const bool colour = channels != Channels::alpha;
  const bool alpha = channels != Channels::colour;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int dr = colour ? std::abs(qRed(p) - qRed(q)) : 0;
      const int dg = colour ? std::abs(qGreen(p) - qGreen(q)) : 0;
      const int db = colour ? std::abs(qBlue(p) - qBlue(q)) : 0;
      const int da = alpha ? std::abs(qAlpha(p) - qAlpha(q)) : 0;
      const int largest = std::max({dr, dg, db, da});
      // Strictly greater, so among equal differences the first in row order keeps its position.
      if (largest > d.largest) {
        d.largest = largest;
        d.at = QPoint(x, y);
      }
      d.differing += largest > 0;
      sum += dr + dg + db + da;
    }
  }
  const int perPixel = (colour ? 3 : 0) + (alpha ? 1 : 0);
  // One channel off by 8 in a 2 by 1 image with four channels gives 8 / (4 * 2) = 1. A null image
  // keeps the mean at 0.
  if (!a.isNull()) d.mean = sum / (double(perPixel) * a.width() * a.height());
  return d;
}

}  // namespace ludo::testing

#pragma once

// Comparing two pictures of one size pixel by pixel, for the tests that check a picture drawn
// one way against the same picture drawn another.
#include <QImage>
#include <QPoint>

namespace ludo::testing {

// The channels a comparison looks at.
enum class Channels { colourAndAlpha, colour, alpha };

struct ImageDifference {
  int largest = 0;    // the largest difference of one channel at one pixel
  QPoint at;          // the first pixel where the largest difference is found
  int differing = 0;  // pixels that differ in any of the channels looked at
  double mean = 0;    // the mean difference per channel looked at, over every pixel
};

// Compares the stored values of `a` and `b` (premultiplied where their format is), which must
// have one size.
ImageDifference compareImages(const QImage& a, const QImage& b,
                              Channels channels = Channels::colourAndAlpha);

}  // namespace ludo::testing

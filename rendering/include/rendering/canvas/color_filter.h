#pragma once

#include <QColor>
#include <QImage>

namespace ludo::canvas {

// Blend modes of a colour filter. Darken keeps the darker of each channel; Color keeps the
// image's luminosity and takes the filter colour's hue and saturation (Qt has no such mode).
enum class FilterMode { Color, Darken };

// The image seen through a colour filter: `color` is blended as the source over every pixel of
// the image, transparent ones included, with the separable or non-separable formulas of the
// W3C compositing model. The result is premultiplied ARGB32 of the image's size and pixel ratio.
QImage colorFiltered(const QImage& image, const QColor& color, FilterMode mode);

}  // namespace ludo::canvas

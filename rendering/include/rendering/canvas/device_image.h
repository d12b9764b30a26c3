#pragma once

#include <QImage>
#include <QPoint>
#include <QTransform>

class QPainter;

namespace ludo::canvas {

// Draws an image made in device pixels at a device position, whatever the painter's current
// transform (the helpers render rotated or scaled shapes straight into device pixels). An image
// whose pixel ratio is not the device's is copied first.
void drawDeviceImage(QPainter& painter, QPoint deviceOrigin, const QImage& image);

// The pixel ratio of the painter's device; images drawn with drawDeviceImage should carry it.
double devicePixelRatio(const QPainter& painter);

// Turns a square 32-bit image clockwise by `quarterTurns` in its own memory, as
// QImage::transformed would with a turn of as many quarters. Returns false, leaving the image
// as it was, when it is not square and 32-bit or its pixels are shared with another QImage.
bool turnSquareInPlace(QImage& image, int quarterTurns);

// Scale of a transform (the square root of its area factor): how many device pixels a logical
// pixel spans.
double transformScale(const QTransform& transform);

}  // namespace ludo::canvas

#pragma once

#include <QImage>
#include <QPoint>

class QPainter;

namespace ludo::canvas {

// Draws an image made in device pixels at a device position, whatever the painter's current
// transform (the helpers render rotated or scaled shapes straight into device pixels).
void drawDeviceImage(QPainter& painter, QPoint deviceOrigin, const QImage& image);

// Scale of a transform (the square root of its area factor): how many device pixels a logical
// pixel spans.
double transformScale(const QTransform& transform);

}  // namespace ludo::canvas

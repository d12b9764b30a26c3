#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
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

// The image a painter draws straight into, when pixels written there directly come out as the
// painter's own would: a premultiplied 32-bit image with no clip, composition mode or opacity
// standing between. Null otherwise.
QImage* directImage(QPainter& painter);

// Maps points as QTransform::map does, to the same bits, without a call for each: for the many
// points of a mesh or an outline, and the pixels of a gradient.
class PointMap {
 public:
  explicit PointMap(const QTransform& transform)
      : _transform(transform), _affine(transform.isAffine()) {}
  QPointF operator()(QPointF p) const {
    const QTransform& t = _transform;
    return _affine ? QPointF(t.m11() * p.x() + t.m21() * p.y() + t.dx(),
                             t.m12() * p.x() + t.m22() * p.y() + t.dy())
                   : t.map(p);
  }

 private:
  QTransform _transform;
  bool _affine;
};

}  // namespace ludo::canvas

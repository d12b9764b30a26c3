#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>

class QPainter;

namespace ludo::canvas {

// Paths filled and stroked straight into the image a painter draws into, as Qt's raster engine
// draws them: Qt's own stroker and curve flattening make the outline, CoverageMask works out its
// coverage and the blends round as Qt's do. A board at a new size draws a few hundred small
// shapes, each of which costs Qt's engine more in setting up (curves cut again for every band
// of rows it renders) than in pixels.
//
// Where the painter or the brush is one this does not serve, the painter draws as before: no
// image to write into straight (see directImage), no antialiasing, perspective, a cosmetic or
// dashed pen, a pen no wider than a device pixel (Qt draws those another way), or a brush other
// than a colour or a padded linear gradient that is not upright.
void fillPath(QPainter& painter, const QPainterPath& path, const QBrush& brush);
void strokePath(QPainter& painter, const QPainterPath& path, const QPen& pen);

}  // namespace ludo::canvas

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QTransform>

#include <vector>

#include "rendering/canvas/vertex_mesh.h"

class QPainter;

namespace ludo::testing_support {

// The mesh rasterised by the earlier, plain implementation: what VertexMesh::rasterize must match.
QImage referenceRasterize(const std::vector<canvas::VertexMesh::Vertex>& vertices,
                          const QTransform& toDevice, bool smooth, QRect* deviceBounds);

// The die painted by the earlier implementation of DiceCubePainter::paint.
void paintReferenceDie(QPainter& painter, int value, QColor color, double angle, QSizeF size);

}  // namespace ludo::testing_support

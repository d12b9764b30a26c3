// The fast die must look exactly like the plain implementation it replaced (die_reference.cpp):
// only rounding may move a channel, by a few steps.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>
#include <utility>

#include "die_reference.h"
#include "image_compare.h"
#include "rendering/argb.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/canvas/vertex_mesh.h"
#include "rendering/dice_cube_painter.h"

namespace ludo {
namespace {

using canvas::VertexMesh;
using detail::DiceCubePainter;

constexpr int kRoundingSteps = 2;
// The die is one picture, its pips drawn over its body before it goes onto the canvas, where the
// plain implementation drew them onto the canvas after the body. The two orders agree but for
// rounding wherever a pip on a face seen edge-on reaches the body's antialiased outline over a
// translucent canvas: there a channel may move by a step or two more. A body or outline composed
// wrongly (left unpremultiplied, drawn opaque, or its pips cut off) moves them by tens of steps.
constexpr int kComposedRoundingSteps = 4;

using testing::compareImages;
using Difference = testing::ImageDifference;

// Seeded triangles with vertex colours, some translucent, scattered and overlapping.
std::vector<VertexMesh::Vertex> scattered(quint32 seed, int count, bool opaque) {
  QRandomGenerator random(seed);
  auto colour = [&] {
    return qRgba(random.bounded(256), random.bounded(256), random.bounded(256),
                 opaque ? 255 : random.bounded(256));
  };
  std::vector<VertexMesh::Vertex> vertices;
  for (int i = 0; i < 3 * count; ++i) {
    vertices.push_back({QPointF(random.bounded(60.0) + 2, random.bounded(60.0) + 2), colour()});
  }
  return vertices;
}

// A disc as a fine fan of small, shared-edge triangles: a convex union like the die's body.
std::vector<VertexMesh::Vertex> disc(int segments, int rings) {
  std::vector<VertexMesh::Vertex> vertices;
  auto at = [&](int ring, int s) {
    const double r = 25.0 * ring / rings, t = 2 * std::numbers::pi * s / segments;
    const QPointF p(32.3 + r * std::cos(t), 31.7 + r * std::sin(t));
    return VertexMesh::Vertex{
        p, qRgba(int(p.x() * 3) % 256, int(p.y() * 5) % 256, 40 * ring % 256, 255)};
  };
  for (int ring = 0; ring < rings; ++ring) {
    for (int s = 0; s < segments; ++s) {
      vertices.push_back(at(ring, s));
      vertices.push_back(at(ring + 1, s));
      vertices.push_back(at(ring + 1, s + 1));
      vertices.push_back(at(ring, s));
      vertices.push_back(at(ring + 1, s + 1));
      vertices.push_back(at(ring, s + 1));
    }
  }
  return vertices;
}

TEST(VertexMeshPixelsTest, RasterisesLikeThePlainImplementation) {
  struct Case {
    const char* name;
    std::vector<VertexMesh::Vertex> vertices;
  };
  const std::vector<Case> meshes{{"opaque", scattered(7, 40, true)},
                                 {"translucent", scattered(11, 40, false)},
                                 {"disc", disc(48, 6)}};
  const std::vector<std::pair<const char*, QTransform>> transforms{
      {"identity", QTransform()},
      {"ratio 2", QTransform::fromScale(2, 2)},
      {"fraction", QTransform::fromTranslate(0.37, 12.5)},
      {"pulse", QTransform::fromTranslate(3.25, 3.25).scale(1.07, 1.07)},
      {"turned", QTransform().translate(40, 0).rotate(17).scale(1.5, 1.5)},
  };
  for (const Case& mesh : meshes) {
    VertexMesh fast;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
      fast.addTriangle(mesh.vertices[i], mesh.vertices[i + 1], mesh.vertices[i + 2]);
    }
    for (const auto& [transformName, transform] : transforms) {
      for (bool smooth : {false, true}) {
        QRect expectedBounds, bounds;
        const QImage expected =
            testing_support::referenceRasterize(mesh.vertices, transform, smooth, &expectedBounds);
        const QImage image = fast.rasterize(
            transform, smooth ? VertexMesh::Edges::SmoothConvexOutline : VertexMesh::Edges::Aliased,
            &bounds);
        const std::string where =
            std::string(mesh.name) + ", " + transformName + (smooth ? ", smooth" : ", aliased");
        ASSERT_EQ(bounds, expectedBounds) << where;
        ASSERT_EQ(image.size(), expected.size()) << where;
        const Difference d = compareImages(image.convertToFormat(expected.format()), expected);
        EXPECT_LE(d.largest, kRoundingSteps) << where << " at " << d.at.x() << "," << d.at.y();
      }
    }
  }
}

TEST(VertexMeshPixelsTest, LargeMeshesRasteriseLikeThePlainImplementation) {
  // Large enough that the outline's mask is filled in many bands of rows.
  const std::vector<std::pair<const char*, std::vector<VertexMesh::Vertex>>> meshes{
      {"disc", disc(96, 8)}, {"translucent", scattered(23, 60, false)}};
  const std::vector<std::pair<const char*, QTransform>> transforms{
      {"ratio 4", QTransform::fromScale(4, 4)},
      {"fraction", QTransform::fromTranslate(-3.61, 7.27).scale(3.3, 2.9)},
      {"turned", QTransform().translate(120, -20).rotate(33).scale(3.1, 3.1)},
  };
  for (const auto& [meshName, vertices] : meshes) {
    VertexMesh fast;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
      fast.addTriangle(vertices[i], vertices[i + 1], vertices[i + 2]);
    }
    for (const auto& [transformName, transform] : transforms) {
      QRect expectedBounds, bounds;
      const QImage expected =
          testing_support::referenceRasterize(vertices, transform, true, &expectedBounds);
      const QImage image =
          fast.rasterize(transform, VertexMesh::Edges::SmoothConvexOutline, &bounds);
      const std::string where = std::string(meshName) + ", " + transformName;
      ASSERT_EQ(bounds, expectedBounds) << where;
      const Difference d = compareImages(image.convertToFormat(expected.format()), expected);
      EXPECT_LE(d.largest, kRoundingSteps) << where << " at " << d.at.x() << "," << d.at.y();
    }
  }
}

// The die drawn straight onto the canvas, as the plain implementation drew it: the resting die's
// sprite is compared with the straight drawing on its own.
struct StraightDrawing {
  StraightDrawing() { canvas::SpriteCache::setEnabled(false); }
  ~StraightDrawing() { canvas::SpriteCache::setEnabled(true); }
};

QImage background(QSize size, double dpr, bool filled) {
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  // A translucent backdrop shows whether the body and its outline compose over it as before.
  image.fill(filled ? QColor::fromRgbF(0.9f, 0.6f, 0.1f, 0.5f) : QColor(Qt::transparent));
  return image;
}

TEST(DiceCubePainterPixelsTest, PaintsLikeThePlainImplementation) {
  const StraightDrawing straight;
  struct Pose {
    int value;
    double angle;
  };
  const Pose poses[]{
      {1, 0},   {2, 0.2}, {3, 0.7}, {4, std::numbers::pi / 4}, {5, 1.9}, {6, std::numbers::pi / 2},
      {5, 3.3}, {2, 5.1}};
  struct Frame {
    double side, dpr, offset, scale;
    QColor color;
    bool filled, clipped;
  };
  const Frame frames[]{{96, 1, 0, 1, argb(0xFF2269CB), false, false},
                       {96, 2, 0, 1, argb(0xFFC92F46), false, false},
                       {48, 2, 12, 1.08, argb(0xFF149447), true, false},
                       {34, 1, 8.5, 0.93, argb(0xFFFFC107), true, false},
                       {48, 1, 12, 1, argb(0xFF149447), true, true}};
  for (const Frame& frame : frames) {
    for (const Pose& pose : poses) {
      const QSize area(int(std::ceil(frame.side + 2 * frame.offset)),
                       int(std::ceil(frame.side + 2 * frame.offset)));
      QImage expected = background(area, frame.dpr, frame.filled);
      QImage image = background(area, frame.dpr, frame.filled);
      for (QImage* target : {&expected, &image}) {
        QPainter p(target);
        // The canvas's clip cuts the die as it cut the plain one.
        if (frame.clipped) p.setClipRect(QRectF(4, 4, 62, 62));
        p.translate(frame.offset + frame.side / 2, frame.offset + frame.side / 2);
        p.scale(frame.scale, frame.scale);
        p.translate(-frame.side / 2, -frame.side / 2);
        const QSizeF size(frame.side, frame.side);
        if (target == &expected) {
          testing_support::paintReferenceDie(p, pose.value, frame.color, pose.angle, size);
        } else {
          DiceCubePainter(pose.value, frame.color, pose.angle).paint(p, size);
        }
      }
      const Difference d = compareImages(image, expected);
      EXPECT_LE(d.largest, frame.filled ? kComposedRoundingSteps : kRoundingSteps)
          << "value " << pose.value << " angle " << pose.angle << " side " << frame.side << " dpr "
          << frame.dpr << " at " << d.at.x() << "," << d.at.y();
    }
  }
}

TEST(DiceCubePainterPixelsTest, LargeDicePaintLikeThePlainImplementation) {
  const StraightDrawing straight;
  struct Frame {
    double side, dpr, offset;
    bool filled;
  };
  const Frame frames[]{
      {160, 2, 0, false}, {130, 1.5, 7.3, true}, {210, 1, 3.5, true}, {160, 2, 0, true}};
  const std::pair<int, double> poses[]{{5, 0}, {6, 0.7}, {4, 1.9}, {3, 3.3}, {6, 5.1}};
  for (const Frame& frame : frames) {
    for (const auto& [value, angle] : poses) {
      const int side = int(std::ceil(frame.side + 2 * frame.offset));
      QImage expected = background(QSize(side, side), frame.dpr, frame.filled);
      QImage image = background(QSize(side, side), frame.dpr, frame.filled);
      for (QImage* target : {&expected, &image}) {
        QPainter p(target);
        p.translate(frame.offset, frame.offset);
        const QSizeF size(frame.side, frame.side);
        if (target == &expected) {
          testing_support::paintReferenceDie(p, value, argb(0xFF7B3FA0), angle, size);
        } else {
          DiceCubePainter(value, argb(0xFF7B3FA0), angle).paint(p, size);
        }
      }
      const Difference d = compareImages(image, expected);
      EXPECT_LE(d.largest, kRoundingSteps)
          << "value " << value << " angle " << angle << " side " << frame.side << " dpr "
          << frame.dpr << " at " << d.at.x() << "," << d.at.y();
    }
  }
}

TEST(DiceCubePainterPixelsTest, TumblingDieLooksAsThePlainImplementationAtEveryTurn) {
  // A tumble passes through every pose: faces turned full on, at a grazing angle and away, with
  // the rim's long quads joined or not and the flat middles whole or in small triangles. The die
  // is drawn with room around it, as its view gives it.
  const StraightDrawing straight;
  constexpr int kTurns = 90;
  for (double dpr : {1.0, 2.0}) {
    Difference worst;
    double worstAngle = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
      const double angle = turn * 2 * std::numbers::pi / kTurns + 0.013;
      const int value = 1 + turn % 6;
      QImage expected = background(QSize(144, 144), dpr, turn % 2 == 1);
      QImage image = background(QSize(144, 144), dpr, turn % 2 == 1);
      for (QImage* target : {&expected, &image}) {
        QPainter p(target);
        p.translate(24, 24);
        if (target == &expected) {
          testing_support::paintReferenceDie(p, value, argb(0xFF2269CB), angle, QSizeF(96, 96));
        } else {
          DiceCubePainter(value, argb(0xFF2269CB), angle).paint(p, QSizeF(96, 96));
        }
      }
      const Difference d = compareImages(image, expected);
      if (d.largest > worst.largest) {
        worst = d;
        worstAngle = angle;
      }
    }
    EXPECT_LE(worst.largest, kRoundingSteps) << "ratio " << dpr << " angle " << worstAngle << " at "
                                             << worst.at.x() << "," << worst.at.y();
  }
}

TEST(DiceCubePainterPixelsTest, RestingDieFromTheCacheLooksAsDrawnDirectly) {
  // At rest the die is shown from the sprite cache on every frame of its ring's pulse: the first
  // draw and every later one must look as the die drawn straight onto the canvas.
  struct Frame {
    double side, dpr, offset;
    bool filled;
  };
  const Frame frames[]{{96, 1, 0, false},  {96, 2, 0, true},     {48, 2, 12.25, true},
                       {34, 1, 8.5, true}, {48, 1.5, 12, false}, {160, 2, 0, false}};
  for (const Frame& frame : frames) {
    const QSize area(int(std::ceil(frame.side + 2 * frame.offset)),
                     int(std::ceil(frame.side + 2 * frame.offset)));
    auto draw = [&](bool cached) {
      QImage image = background(area, frame.dpr, frame.filled);
      canvas::SpriteCache::setEnabled(cached);
      QPainter p(&image);
      p.translate(frame.offset, frame.offset);
      DiceCubePainter(4, argb(0xFFC92F46), 0).paint(p, QSizeF(frame.side, frame.side));
      p.end();
      canvas::SpriteCache::setEnabled(true);
      return image;
    };
    canvas::SpriteCache::clear();
    const QImage direct = draw(false);
    const QImage first = draw(true);
    const QImage again = draw(true);
    EXPECT_EQ(first, again) << frame.side << " at ratio " << frame.dpr;
    const Difference d = compareImages(first, direct);
    EXPECT_LE(d.largest, kRoundingSteps)
        << frame.side << " at ratio " << frame.dpr << " at " << d.at.x() << "," << d.at.y();
  }
}

}  // namespace
}  // namespace ludo

// Fills and strokes written straight into the image stand in for the painter's: every shape the
// board draws that way must come out as the painter draws it, over a backdrop that makes every
// blend show.
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <numbers>

#include "rendering/canvas/path_raster.h"

namespace ludo::canvas {
namespace {

QPen pen(const QColor& c, double width) {
  // QPen's defaults are a square cap and a bevel join. The flat cap ends an open stroke exactly
  // where its path ends.
  QPen p(c, width);
  p.setCapStyle(Qt::FlatCap);
  p.setJoinStyle(Qt::MiterJoin);
  return p;
}

QPainterPath roundedRect(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

QPainterPath disc(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// A token's body: see-through at its middle and rim, the seat's colour between.
QRadialGradient body(QPointF centre, double radius, int alpha) {
  QRadialGradient g(centre, radius);
  // The products are integer divisions: an alpha of 255 gives 229 at the centre and 178 at the
  // rim.
  g.setColorAt(0, QColor(200, 40, 40, alpha * 9 / 10));
  g.setColorAt(0.5, QColor(200, 40, 40, alpha));
  g.setColorAt(1, QColor(200, 40, 40, alpha * 7 / 10));
  return g;
}

QLinearGradient diagonal(const QRectF& r, QColor from, QColor to) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, from);
  // The middle stop borrows the alpha of the last one, so two opaque end colours make a gradient
  // that is opaque throughout.
  g.setColorAt(0.3, QColor(40, 160, 90, to.alpha()));
  g.setColorAt(1, to);
  return g;
}

// One shape drawn either way: through the painter, or straight.
struct Case {
  // Printed when the comparison fails, to tell which shape differs.
  const char* name;
  QTransform transform;
  std::function<void(QPainter&, bool straight)> draw;
};

std::vector<Case> cases() {
  const QTransform ratio2 = QTransform::fromScale(2, 2);
  // The left factor applies first, so the shift is scaled too: 0.37 and 0.61 become 0.555 and
  // 0.915 pixels, which keeps shapes off the pixel grid.
  const QTransform moved = QTransform::fromTranslate(0.37, 0.61) * QTransform::fromScale(1.5, 1.5);
  // A quarter turn about the image's middle, as the board turns for another seat.
  const QTransform turned = QTransform::fromTranslate(-40, -40) * QTransform().rotate(90) *
                            QTransform::fromTranslate(40, 40);
  // The returned function holds its own copies of path and brush, because it runs after cases()
  // has returned.
  auto fill = [](QPainterPath path, QBrush brush) {
    return [path, brush](QPainter& p, bool straight) {
      straight ? fillPath(p, path, brush) : p.fillPath(path, brush);
    };
  };
  auto stroke = [](QPainterPath path, QPen pen) {
    return [path, pen](QPainter& p, bool straight) {
      straight ? strokePath(p, path, pen) : p.strokePath(path, pen);
    };
  };
  const QRectF glass(3.4, 5.9, 31.3, 31.3);
  QPainterPath highlight;
  // Left open on purpose: it runs along the bottom, round one corner and up the right side, so the
  // stroke has two ends to compare.
  highlight.moveTo(glass.left() + 3, glass.bottom());
  highlight.lineTo(glass.right() - 3, glass.bottom());
  highlight.quadTo(glass.right(), glass.bottom(), glass.right(), glass.bottom() - 3);
  highlight.lineTo(glass.right(), glass.top() + 3);
  QPainterPath rim;
  const QRectF rimBox(8.2, 7.7, 22.5, 22.5);
  // Moves to the arc's start first; arcTo would otherwise join the current point to it with a
  // line. The negative sweep runs clockwise, through the lower half of the circle.
  rim.arcMoveTo(rimBox, -8.6);
  rim.arcTo(rimBox, -8.6, -180);
  QPainterPath star;  // crosses itself: the fill rule decides its middle
  for (int m = 0; m < 5; ++m) {
    // Each step is 144 degrees, which skips a neighbouring point of the five and makes the edges
    // cross.
    const double t = m * 4 * std::numbers::pi / 5;
    const QPointF p(20.5 + 15 * std::cos(t), 19.25 + 15 * std::sin(t));
    m == 0 ? star.moveTo(p) : star.lineTo(p);
  }
  star.closeSubpath();
  // A path starts with the odd-even rule, which leaves the star's middle empty because the outline
  // winds round it twice. The winding rule fills it, so the pair tells the two rules apart.
  QPainterPath windingStar = star;
  windingStar.setFillRule(Qt::WindingFill);
  // Between them the shapes vary the brush, the opacity, the transform and fill against stroke.
  // Some leave the 80 pixel image: "past the edge" starts at x = -12.6 and ends at y = 100.4 once
  // doubled.
  return {
      {"translucent rounded square", ratio2,
       fill(roundedRect(glass, 4.7), QColor(82, 110, 138, 87))},
      {"opaque gradient", ratio2,
       fill(roundedRect(glass, 4.7), diagonal(glass, QColor(200, 40, 40), QColor(250, 240, 200)))},
      {"translucent gradient", moved,
       fill(roundedRect(glass, 6),
            diagonal(glass, QColor(0, 0, 0, 97), QColor(255, 255, 255, 128)))},
      {"disc", moved, fill(disc({20.3, 19.9}, 12.4), QColor(255, 255, 255, 102))},
      {"opaque disc, turned", turned, fill(disc({30.3, 29.9}, 12.4), QColor(30, 90, 200))},
      {"ring", ratio2, stroke(roundedRect(glass, 4.7), pen(QColor(82, 110, 138, 87), 1.87))},
      {"open highlight", ratio2, stroke(highlight, pen(QColor(255, 255, 255, 230), 2.6))},
      {"arc", moved, stroke(rim, pen(QColor(255, 255, 255, 184), 2.1))},
      {"circle, turned", turned, stroke(disc({33, 41}, 17.2), pen(QColor(255, 239, 138), 4.8))},
      {"odd-even star", moved, fill(star, QColor(255, 193, 7, 178))},
      {"winding star", moved, fill(windingStar, QColor(255, 193, 7, 178))},
      {"past the edge", ratio2,
       fill(roundedRect(QRectF(-6.3, 20.2, 30, 30), 8), QColor(200, 40, 40))},
      {"opaque gradient, turned", turned,
       fill(roundedRect(glass, 4.7), diagonal(glass, QColor(200, 40, 40), QColor(250, 240, 200)))},
      {"token body", ratio2, fill(disc({19.7, 20.2}, 15.3), body({19.7, 20.2}, 15.3, 255))},
      {"token body, turned", turned, fill(disc({33.1, 41.6}, 24.5), body({33.1, 41.6}, 24.5, 255))},
      {"opaque radial", moved,
       fill(disc({20.3, 19.9}, 14.2),
            [] {
              // The focal point lies about 4.7 from the centre, well inside the radius of 14.2, so
              // the colours spread unevenly. The stops have to be set after construction, hence a
              // function called on the spot.
              QRadialGradient g(QPointF(20.3, 19.9), 14.2, QPointF(17.1, 16.4));
              g.setColorAt(0, QColor(250, 250, 210));
              g.setColorAt(1, QColor(30, 90, 200));
              return g;
            }())},
      {"far past the image", ratio2,
       fill(roundedRect(QRectF(-2e6, 10.3, 4e6, 20), 5), QColor(200, 40, 40, 200))},
      {"hairline, drawn by the painter", QTransform(),
       stroke(disc({40, 40}, 20), pen(QColor(0, 0, 0), 0.8))},
  };
}

TEST(PathRasterTest, DrawsAsThePainterDoes) {
  // A backdrop of every kind of pixel a shape may land on: opaque, translucent, clear.
  QImage backdrop(80, 80, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the gradient below covers just the top 60 rows. The
  // other 20 stay clear.
  backdrop.fill(Qt::transparent);
  {
    QPainter p(&backdrop);
    QLinearGradient g(0, 0, 80, 0);
    g.setColorAt(0, QColor(220, 234, 244));
    g.setColorAt(0.6, QColor(90, 20, 160, 120));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 0, 80, 60), g);
  }
  for (const Case& c : cases()) {
    // Both drawings must start from the same pixels, since translucent shapes blend with what lies
    // beneath. Index 0 is the painter's image and index 1 the straight one.
    QImage images[2] = {backdrop.copy(), backdrop.copy()};
    for (int straight = 0; straight < 2; ++straight) {
      // The painter lives for one pass, so its drawing has ended before the pixels are read.
      QPainter p(&images[straight]);
      p.setRenderHint(QPainter::Antialiasing);
      p.setTransform(c.transform);
      c.draw(p, straight == 1);
    }
    int worst = 0;
    QPoint at;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        const QRgb a = images[0].pixel(x, y), b = images[1].pixel(x, y);
        const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        // The strict comparison keeps the first pixel, in row order, that shows the largest
        // difference.
        if (diff > worst) {
          worst = diff;
          at = QPoint(x, y);
        }
      }
    }
    EXPECT_EQ(worst, 0) << c.name << " at " << at.x() << "," << at.y();
    // Two drawings that both did nothing would also agree, so the image must have changed from the
    // backdrop.
    EXPECT_NE(images[1], backdrop) << c.name << " drew nothing";
  }
}

TEST(PathRasterTest, LeavesClippedPaintersToThePainter) {
  // Under a clip nothing may be written straight: the clip must hold.
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Without the clip the disc would reach x = 35 and the ring x = 39, so either would show up in
    // the right half.
    p.setClipRect(0, 0, 20, 40);
    fillPath(p, disc({20, 20}, 15), QColor(255, 0, 0));
    strokePath(p, disc({20, 20}, 18), pen(QColor(0, 0, 255), 2));
  }
  for (int y = 0; y < 40; ++y) {
    // ASSERT stops at the first pixel that leaked past the clip instead of reporting hundreds.
    for (int x = 20; x < 40; ++x) ASSERT_EQ(image.pixel(x, y), 0u) << x << "," << y;
  }
  // This pixel lies inside both the clip and the disc, so an image left empty cannot pass.
  EXPECT_NE(image.pixel(10, 20), 0u);
}

}  // namespace
}  // namespace ludo::canvas

/*
 * Draws a gold trophy on a canvas of 100 by 100 units, stretched to the size asked for. Parts are
 * painted from back to front, each covering the joints of those before it: glow and floor shadow,
 * handles, stem, cup, rim, star, then the foot and base. Gradients are set in the same units as
 * the shapes, so they scale along with them.
 */
#include "rendering/trophy_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

#include "rendering/argb.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/drop_shadow.h"

namespace ludo::detail {

namespace {

// Both ends have y = 0, so the shading runs only from left to right across the rectangle.
QLinearGradient gold(const QRectF& r) {
  QLinearGradient g(QPointF(r.left(), 0), QPointF(r.right(), 0));
  g.setColorAt(0, argb(0xFF9F570C));
  g.setColorAt(0.25, argb(0xFFFFD247));
  g.setColorAt(0.43, argb(0xFFFFF5B0));
  g.setColorAt(0.7, argb(0xFFECA91E));
  g.setColorAt(1.0, argb(0xFF99500A));
  return g;
}

// Takes four edges, unlike QRectF's own constructor, which takes a width and height.
QRectF box(double l, double t, double r, double b) {
  return QRectF(QPointF(l, t), QPointF(r, b));
}

void roundedGold(QPainter& p, const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.fillPath(path, gold(r));
}

}  // namespace

void TrophyPainter::paint(QPainter& p, QSizeF size) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size.width() / 100, size.height() / 100);

  QRadialGradient glow(QPointF(50, 45), 45);
  glow.setColorAt(0, argb(0x66FFD34A));
  // The same colour at zero alpha lets the glow fade out by the disc's edge.
  glow.setColorAt(1, argb(0x00FFD34A));
  QPainterPath glowDisc;
  glowDisc.addEllipse(QPointF(50, 45), 45, 45);
  p.fillPath(glowDisc, glow);

  QPainterPath floor;
  floor.addEllipse(box(20, 90, 80, 97));
  canvas::BlurMask::fillPath(p, floor, argb(0x61000000), 3);

  QPainterPath handle(QPointF(29, 24));
  handle.lineTo(14, 24);
  handle.cubicTo(7, 49, 21, 57, 36, 55);
  handle.lineTo(33, 46);
  handle.cubicTo(23, 49, 17, 40, 20, 31);
  handle.lineTo(29, 31);
  handle.closeSubpath();
  for (int pass = 0; pass < 2; ++pass) {
    p.save();
    if (pass == 1) {
      // Together these map x to 100 - x, so the handle's edge at 29 lands at 71 with its shading
      // mirrored too.
      p.translate(100, 0);
      p.scale(-1, 1);
    }
    p.fillPath(handle, gold(box(10, 20, 37, 58)));
    p.restore();
  }

  roundedGold(p, box(43, 56, 57, 81), 4);

  // Covers the handles' inner ends and the stem's top, which reaches up to 56 while the cup ends
  // at 64.
  QPainterPath cup(QPointF(26, 19));
  cup.lineTo(74, 19);
  cup.cubicTo(73, 43, 69, 62, 50, 64);
  cup.cubicTo(31, 62, 27, 43, 26, 19);
  cup.closeSubpath();
  // The shadow goes down before the fill, which would otherwise be darkened by it.
  canvas::DropShadow::draw(p, cup, Qt::black, 4);
  p.fillPath(cup, gold(box(26, 19, 74, 64)));

  QPainterPath rim;
  rim.addEllipse(box(26, 14, 74, 26));
  p.fillPath(rim, argb(0xFFFFE589));

  QPainterPath opening;
  const QRectF openingBox = box(30, 17, 70, 23);
  opening.addEllipse(openingBox);
  // Shades from dark at the top to light at the bottom, so the opening looks hollow.
  QLinearGradient depth(QPointF(0, openingBox.top()), QPointF(0, openingBox.bottom()));
  depth.setColorAt(0, argb(0xFF854007));
  depth.setColorAt(1, argb(0xFFE6A521));
  p.fillPath(opening, depth);

  QPainterPath highlight(QPointF(32, 29));
  highlight.quadTo(33, 47, 40, 52);
  QPen shine(argb(0xAAFFF8CA), 3);
  shine.setCapStyle(Qt::RoundCap);
  p.strokePath(highlight, shine);

  QPainterPath star;
  for (int j = 0; j < 10; ++j) {
    // Steps of 36 degrees from straight up, as y grows downwards. Radii alternate between tips and
    // notches: j = 0 gives (52, 30), j = 1 about (54.6, 36.4).
    const double angle = j * std::numbers::pi / 5 - std::numbers::pi / 2;
    const double d = j % 2 == 0 ? 10 : 4.5;
    const QPointF pt(52 + d * std::cos(angle), 40 + d * std::sin(angle));
    if (j == 0) {
      star.moveTo(pt);
    } else {
      star.lineTo(pt);
    }
  }
  star.closeSubpath();
  // A darker copy one unit lower gives the star a raised edge.
  p.fillPath(star.translated(0, 1), argb(0xFF9B590D));
  p.fillPath(star, argb(0xFFFFED95));

  // Hides the stem's lower end at 81; the base, drawn next, overlaps it from 84.
  roundedGold(p, box(31, 77, 69, 86), 4);

  const QRectF baseBox = box(25, 84, 75, 94);
  QPainterPath base;
  base.addRoundedRect(baseBox, 3, 3);
  QLinearGradient slate(baseBox.topLeft(), baseBox.bottomRight());
  slate.setColorAt(0, argb(0xFF596C8E));
  slate.setColorAt(1, argb(0xFF17243C));
  p.fillPath(base, slate);

  roundedGold(p, box(42, 86, 58, 91), 1);
  p.restore();
}

}  // namespace ludo::detail

// The coverage mask stands in for Qt's antialiased polygon fill: its coverage and its blends must
// match what a QPainter puts on the same pixels.
#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

#include <cmath>
#include <numbers>
#include <vector>

#include "rendering/canvas/coverage_mask.h"
#include "rendering/canvas/gradient_fill.h"

namespace ludo::canvas {
namespace {

// Polygons of the kinds the die fills: round pips, thin rings drawn as one winding outline,
// self-crossing stars, and shapes reaching past the area's edges.
std::vector<std::pair<const char*, std::vector<QPointF>>> shapes() {
  std::vector<std::pair<const char*, std::vector<QPointF>>> out;
  std::vector<QPointF> pip;
  for (int m = 0; m < 24; ++m) {
    const double t = m * std::numbers::pi / 12;
    pip.emplace_back(17.37 + 8.6 * std::cos(t), 15.91 + 6.2 * std::sin(t + 0.3));
  }
  out.emplace_back("pip", pip);
  // A ring as one polygon: the outer circle one way, a bridge, the inner circle the other way.
  std::vector<QPointF> ring;
  // Both loops include m = 24, which returns to the first point, so the bridge between the circles
  // is walked out and back along the same line and adds no coverage. The inner circle's reverse
  // turn brings the winding to 1 - 1 = 0, leaving a band 1.4 px wide.
  for (int m = 0; m <= 24; ++m) {
    const double t = m * std::numbers::pi / 12;
    ring.emplace_back(20.1 + 11.3 * std::cos(t), 19.8 + 11.3 * std::sin(t));
  }
  for (int m = 24; m >= 0; --m) {
    const double t = m * std::numbers::pi / 12;
    ring.emplace_back(20.1 + 9.9 * std::cos(t), 19.8 + 9.9 * std::sin(t));
  }
  out.emplace_back("ring", ring);
  // Overlapping turns of the same winding: covered twice, still full, never more.
  std::vector<QPointF> star;
  for (int m = 0; m < 5; ++m) {
    const double t = m * 4 * std::numbers::pi / 5;
    star.emplace_back(21.5 + 15 * std::cos(t), 20.25 + 15 * std::sin(t));
  }
  out.emplace_back("star", star);
  // A fixed seed gives the same shapes on each run. Coordinates range from -6 to 46, so they can
  // pass any side of the 44 by 42 area.
  QRandomGenerator random(5);
  for (int s = 0; s < 4; ++s) {
    std::vector<QPointF> scattered;
    for (int i = 0; i < 7; ++i) {
      scattered.emplace_back(random.bounded(52.0) - 6, random.bounded(52.0) - 6);
    }
    out.emplace_back("scattered", scattered);
  }
  out.emplace_back("sliver", std::vector<QPointF>{{3.2, 4.1}, {37.9, 5.3}, {3.25, 4.6}});
  // Upright and level edges (five corners: Qt fills a plain rectangle another way).
  out.emplace_back("upright", std::vector<QPointF>{
                                  {7.0, 2.5}, {19.5, 2.5}, {19.5, 30.0}, {7.0, 30.0}, {7.0, 16.0}});
  return out;
}

TEST(CoverageMaskTest, CoversAsQtFillsAPolygon) {
  for (const auto& [name, points] : shapes()) {
    for (const QPointF shift : {QPointF(0, 0), QPointF(0.37, 0.81), QPointF(101.5, 7.03)}) {
      std::vector<QPointF> moved;
      for (QPointF p : points) moved.push_back(p + shift);
      // The area starts at the whole pixel at or below the shift: 101.5, 7.03 gives a corner of
      // 101, 7 and leaves fractions of 0.5 and 0.03, which also tests a mask far from the origin.
      const QRect area(int(std::floor(shift.x())), int(std::floor(shift.y())), 44, 42);
      QImage qt(area.size(), QImage::Format_Alpha8);
      qt.fill(0);
      {
        QPainter p(&qt);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The image starts at 0, 0 while the polygon is in device coordinates, so Qt's drawing is
        // moved back by the area's corner. The mask gets the same points unmoved, along with the
        // area.
        p.translate(-area.topLeft());
        p.drawPolygon(moved.data(), int(moved.size()), Qt::WindingFill);
      }
      CoverageMask mask;
      mask.reset(area);
      mask.addPolygon(moved.data(), int(moved.size()));
      std::vector<unsigned char> row(size_t(area.width()));
      int largest = 0;
      QPoint at;
      for (int y = 0; y < area.height(); ++y) {
        // Rows are asked for by device y, not by index within the area, whereas the bytes written
        // start at the area's left edge.
        mask.row(area.top() + y, row.data());
        for (int x = 0; x < area.width(); ++x) {
          const int diff = std::abs(int(row[size_t(x)]) - int(qt.constScanLine(y)[x]));
          if (diff > largest) {
            largest = diff;
            at = QPoint(x, y);
          }
        }
      }
      EXPECT_EQ(largest, 0) << name << " shifted " << shift.x() << "," << shift.y() << " at "
                            << at.x() << "," << at.y();
    }
  }
}

TEST(CoverageMaskTest, BlendsAsQtDoes) {
  // Every coverage over a translucent backdrop, for an opaque and a translucent colour.
  QImage backdrop(256, 1, QImage::Format_ARGB32_Premultiplied);
  backdrop.fill(QColor::fromRgbF(0.9f, 0.6f, 0.1f, 0.5f));
  for (const QColor colour : {QColor(200, 120, 30), QColor(0, 0, 0, 56)}) {
    QImage qt = backdrop.copy();
    {
      QImage mask(256, 1, QImage::Format_Alpha8);
      // Column i stands for coverage i, so one row of 256 pixels goes through all the values.
      for (int i = 0; i < 256; ++i) mask.scanLine(0)[i] = uchar(i);
      QImage source(256, 1, QImage::Format_ARGB32_Premultiplied);
      source.fill(colour);
      QPainter p(&source);
      // DestinationIn scales the premultiplied source by the mask's alpha. Drawing that over the
      // backdrop in the default mode gives source x coverage + backdrop x (1 - source alpha x
      // coverage), the sum both blend functions are held to.
      p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      p.drawImage(0, 0, mask);
      p.end();
      QPainter over(&qt);
      over.drawImage(0, 0, source);
    }
    QImage solid = backdrop.copy();
    QImage span = backdrop.copy();
    const QRgb premultiplied = qPremultiply(colour.rgba());
    for (int i = 0; i < 256; ++i) {
      // Each call blends a single pixel, so that each can have its own coverage. blendSolid takes
      // one colour by value, blendSpan a pointer to a run of them.
      blendSolid(reinterpret_cast<QRgb*>(solid.scanLine(0)) + i, 1, premultiplied, i);
      blendSpan(reinterpret_cast<QRgb*>(span.scanLine(0)) + i, &premultiplied, 1, i);
    }
    for (int i = 0; i < 256; ++i) {
      const QRgb want = reinterpret_cast<const QRgb*>(qt.constScanLine(0))[i];
      for (const QImage* image : {&solid, &span}) {
        const QRgb got = reinterpret_cast<const QRgb*>(image->constScanLine(0))[i];
        // One step is allowed because Qt's route rounds twice, once applying the mask and once
        // blending.
        EXPECT_LE(std::abs(qRed(got) - qRed(want)), 1) << "coverage " << i;
        EXPECT_LE(std::abs(qAlpha(got) - qAlpha(want)), 1) << "coverage " << i;
      }
    }
  }
}

TEST(FillPixelsTest, SetsExactlyTheSpanWhateverItsLengthAndStart) {
  // Spans shorter than, equal to and past one or two stores, from every start within a store.
  constexpr QRgb kOld = 0x12345678, kNew = 0xFF20A0E0;
  for (int start = 0; start < 4; ++start) {
    for (int count = 0; count <= 19; ++count) {
      // The two colours differ in all four bytes, so even a partly written pixel shows. The
      // furthest span ends at 3 + 19 = 22 of 32, leaving pixels behind it to reveal an overrun; a
      // count of 0 must change nothing.
      std::vector<QRgb> pixels(32, kOld);
      fillPixels(pixels.data() + start, count, kNew);
      for (int i = 0; i < int(pixels.size()); ++i) {
        const bool inside = i >= start && i < start + count;
        EXPECT_EQ(pixels[size_t(i)], inside ? kNew : kOld)
            << "start " << start << ", count " << count << ", pixel " << i;
      }
    }
  }
}

TEST(LinearGradientFillTest, ColoursPixelsAsQtsGradientBrush) {
  const QGradientStops stops{{0, QColor(0xB5, 0xBB, 0xBD)}, {0.5, Qt::white}, {1, Qt::white}};
  const LinearGradientFill::Ramp ramp = LinearGradientFill::rampOf(stops);
  struct Case {
    const char* name;
    QTransform toDevice;
    QPointF start, end;
  };
  const Case cases[]{{"plain", QTransform(), {3.2, 4.7}, {21.9, 17.3}},
                     {"ratio 2", QTransform::fromScale(2, 2), {3.2, 4.7}, {11.9, 9.3}},
                     {"moved and scaled",
                      QTransform::fromTranslate(6.3, -2.25).scale(1.5, 1.5),
                      {8.1, 3.3},
                      {4.4, 19.6}},
                     {"level", QTransform(), {2, 9}, {30, 9}}};
  // Start and end are in local units and toDevice carries them to pixels. In the third case
  // scaling applies before moving, so 8.1, 3.3 lands at 18.45, 2.7.
  for (const Case& c : cases) {
    QImage qt(40, 40, QImage::Format_ARGB32_Premultiplied);
    qt.fill(Qt::transparent);
    {
      QPainter p(&qt);
      p.setTransform(c.toDevice);
      QLinearGradient gradient(c.start, c.end);
      gradient.setStops(stops);
      // The image's rectangle is mapped back through the transform so that the fill covers all 40
      // by 40 pixels: at ratio 2 it is 20 by 20 local units. Pixels past either end of the
      // gradient take that end's colour.
      p.fillRect(c.toDevice.inverted().mapRect(QRectF(0, 0, 40, 40)), gradient);
    }
    const LinearGradientFill fill(ramp, c.start, c.end, c.toDevice);
    std::vector<QRgb> row(40);
    int largest = 0;
    for (int y = 0; y < 40; ++y) {
      fill.row(0, y, 40, row.data());
      for (int x = 0; x < 40; ++x) {
        const QRgb want = reinterpret_cast<const QRgb*>(qt.constScanLine(y))[x];
        largest = std::max({largest, std::abs(qRed(row[size_t(x)]) - qRed(want)),
                            std::abs(qBlue(row[size_t(x)]) - qBlue(want)),
                            std::abs(qAlpha(row[size_t(x)]) - qAlpha(want))});
      }
    }
    EXPECT_EQ(largest, 0) << c.name;
  }
}

}  // namespace
}  // namespace ludo::canvas

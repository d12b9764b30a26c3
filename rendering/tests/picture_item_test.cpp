// A picture item must show exactly what a QQuickPaintedItem with the same drawing shows, at
// whole and fractional sizes and places, and after it asks for a new picture. The binary runs
// once more at pixel ratio 2 (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QPainter>
#include <QQuickPaintedItem>

#include <memory>

#include "image_compare.h"
#include "quick_scene.h"
#include "rendering/canvas/picture_item.h"

namespace ludo {
namespace {

using testing::QuickScene;

// Edges at every angle, text and a gradient, laid out on the item's size: a picture scaled or
// placed differently by a fraction of a pixel shows it.
void drawSample(QPainter& p, QSizeF size, int shade) {
  QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
  gradient.setColorAt(0, QColor(shade, 40, 200, 230));
  gradient.setColorAt(1, QColor(20, 220 - shade / 2, 60, 120));
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(gradient);
  p.drawRoundedRect(QRectF(QPointF(1.3, 1.3), size - QSizeF(2.6, 2.6)), 9, 9);
  p.drawEllipse(
      QRectF(size.width() * 0.2, size.height() * 0.25, size.width() * 0.5, size.height() * 0.45));
  p.setPen(Qt::white);
  p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QStringLiteral("Ludo 42"));
}

class PaintedSample : public QQuickPaintedItem {
 public:
  using QQuickPaintedItem::QQuickPaintedItem;
  void paint(QPainter* p) override { drawSample(*p, size(), shade); }
  int shade = 90;
};

class PictureSample : public canvas::PictureItem {
 public:
  using canvas::PictureItem::PictureItem;
  void paint(QPainter* p) override { drawSample(*p, size(), shade); }
  int shade = 90;
};

struct Placement {
  QPointF at;
  QSizeF size;
  bool antialiased;
};

template <class Item>
QImage shown(const Placement& placement, int shade, const Placement* then = nullptr,
             int thenShade = 0) {
  QuickScene scene(QSize(240, 160));
  auto* item = scene.add<Item>(placement.size.width(), placement.size.height());
  item->setPosition(placement.at);
  item->setAntialiasing(placement.antialiased);
  item->shade = shade;
  item->update();
  EXPECT_TRUE(scene.waitForFrame());
  if (then) {
    item->setPosition(then->at);
    item->setSize(then->size);
    if (thenShade != shade) {
      item->shade = thenShade;
      item->update();
    }
    EXPECT_TRUE(scene.waitForFrame());
  }
  return scene.grab();
}

const Placement kPlacements[] = {
    {{10, 12}, {200, 120}, true},
    {{10.3, 12.7}, {180.4, 110.6}, true},
    {{0.5, 0.25}, {99.5, 100.5}, false},
};

TEST(PictureItemTest, ShowsWhatAPaintedItemShows) {
  for (const Placement& p : kPlacements) {
    const ::testing::Message where = ::testing::Message()
                                     << "at " << p.at.x() << "," << p.at.y() << " size "
                                     << p.size.width() << "x" << p.size.height();
    const auto difference =
        testing::compareImages(shown<PictureSample>(p, 90), shown<PaintedSample>(p, 90));
    EXPECT_EQ(difference.largest, 0)
        << where << " first differs at " << difference.at.x() << "," << difference.at.y();
  }
}

TEST(PictureItemTest, ARepaintOrANewSizeShowsWhatAPaintedItemShows) {
  struct Case {
    const char* what;
    int thenShade;
    Placement then;
  };
  const Case cases[] = {
      {"new content", 200, kPlacements[0]},
      {"a new size", 90, kPlacements[1]},
      {"a new size and content", 30, kPlacements[2]},
  };
  for (const Case& c : cases) {
    const QImage picture = shown<PictureSample>(kPlacements[0], 90, &c.then, c.thenShade);
    const QImage painted = shown<PaintedSample>(kPlacements[0], 90, &c.then, c.thenShade);
    EXPECT_EQ(testing::compareImages(picture, painted).largest, 0) << c.what;
    // And not the picture from before the change.
    if (c.thenShade != 90) {
      EXPECT_GT(testing::compareImages(picture, shown<PaintedSample>(c.then, 90)).largest, 0)
          << c.what;
    }
  }
}

}  // namespace
}  // namespace ludo

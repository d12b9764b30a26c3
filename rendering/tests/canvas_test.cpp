/*
 * Checks the drawing helpers beneath the widgets: blurs, shadows, sprite and image caches, pool
 * rendering, in-place turns, vertex meshes and colour filters. The usual pattern is to paint into
 * a transparent image from blank(), end the painter, and compare pixels with a plain reference, a
 * second way of drawing or a value worked out by hand. Several helpers keep state for the whole
 * process, such as the blur and sprite caches and the global thread pool. Tests that count or
 * compare against that state clear it first, and those that change a setting put it back.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "image_compare.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/color_filter.h"
#include "rendering/canvas/device_image.h"
#include "rendering/canvas/drop_shadow.h"
#include "rendering/canvas/image_cache.h"
#include "rendering/canvas/pooled_render.h"
#include "rendering/canvas/release_memory.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/canvas/vertex_mesh.h"

namespace ludo::canvas {
namespace {

// Width and height are logical. The image holds w * dpr by h * dpr pixels, and the ratio set on it
// lets painters keep using logical coordinates. The fill is needed because a new QImage starts
// with undefined pixels.
QImage blank(int w, int h, double dpr = 1) {
  QImage image(int(w * dpr), int(h * dpr), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  return image;
}

TEST(GaussianBlurTest, SpreadsAPointWithTheVarianceOfTheGaussianAndKeepsItsMass) {
  for (double sigma : {2.0, 5.0, 9.0}) {
    // A vertical line blurs only across: every row shows the one-dimensional profile.
    QImage tall(201, 201, QImage::Format_Alpha8);
    tall.fill(0);
    for (int y = 0; y < 201; ++y) tall.scanLine(y)[100] = 255;
    gaussianBlurAlpha(tall, sigma);
    const uchar* row = tall.constScanLine(100);
    double mass = 0, variance = 0;
    // The full mass has to be known before the next loop, which divides by it to get the variance
    // around column 100.
    for (int x = 0; x < 201; ++x) mass += row[x];
    for (int x = 0; x < 201; ++x) variance += row[x] * (x - 100.0) * (x - 100.0) / mass;
    // Each pass rounds to whole levels, so a little of the 255 may be lost or gained; 3 percent is
    // 7.65 levels.
    EXPECT_NEAR(mass, 255, 255 * 0.03) << sigma;
    // Box widths are odd whole numbers, so a given sigma can only be met approximately.
    EXPECT_NEAR(std::sqrt(variance), sigma, 0.12 * sigma) << sigma;
    EXPECT_GE(row[100], row[100 + int(sigma)]);
    // Box passes have a finite reach, unlike a true Gaussian. At sigma 5 the pixel tested is 100 +
    // 20 + 3 = 123.
    EXPECT_EQ(row[100 + int(4 * sigma) + 3], 0);
  }
}

// Three box passes each way as written down plainly: every mean a rounded division.
QImage plainBoxBlur(const QImage& source, double sigma) {
  QImage image = source.copy();
  const int w = image.width(), h = image.height();
  auto pass = [](std::vector<int>& line, int radius) {
    const int n = int(line.size()), width = 2 * radius + 1;
    std::vector<int> out(n);
    for (int i = 0; i < n; ++i) {
      int sum = 0;
      // Pixels beyond the ends count as 0 while the divisor stays the full width, so shapes fade
      // out at the image's border.
      for (int k = i - radius; k <= i + radius; ++k) sum += k >= 0 && k < n ? line[k] : 0;
      // Adding half the width rounds to the nearest level: with width 5 a sum of 13 gives 15 / 5 =
      // 3, and a sum of 12 gives 14 / 5 = 2.
      out[i] = (sum + width / 2) / width;
    }
    line = out;
  };
  // The widths come from the library itself, so this reference checks the arithmetic of the
  // passes, not the choice of widths.
  for (int width : gaussianBoxWidths(sigma)) {
    const int radius = (width - 1) / 2;
    // Rows go before columns for each width. As every pass rounds, another order could change
    // single levels and break the exact comparison.
    for (int y = 0; y < h; ++y) {
      std::vector<int> line(image.constScanLine(y), image.constScanLine(y) + w);
      pass(line, radius);
      std::copy(line.begin(), line.end(), image.scanLine(y));
    }
    for (int x = 0; x < w; ++x) {
      std::vector<int> line(h);
      for (int y = 0; y < h; ++y) line[y] = image.constScanLine(y)[x];
      pass(line, radius);
      for (int y = 0; y < h; ++y) image.scanLine(y)[x] = uchar(line[y]);
    }
  }
  return image;
}

TEST(GaussianBlurTest, EqualsThePlainBoxPassesToTheLevel) {
  // Noise, hard edges and full-strength runs: every sum a box can take is met somewhere.
  std::mt19937 random(7);
  // The generator's fixed seed gives the same noise on each run. A width of 67 is no multiple of
  // four, so QImage pads its rows, and code that confuses width with row length would show up.
  QImage source(67, 41, QImage::Format_Alpha8);
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) {
      // Blocks of 9 by 7 pixels are solid where the block indices add up to a multiple of three: x
      // = 0 and x = 27 start solid blocks in the top row, x = 9 a noisy one.
      const bool solid = (x / 9 + y / 7) % 3 == 0;
      source.scanLine(y)[x] = solid ? 255 : uchar(random() % 256);
    }
  }
  // Three boxes of width w have a variance of (w * w - 1) / 4, so sigma 24 asks for boxes about 48
  // wide. That exceeds the 41 rows, so a single box overruns both edges.
  for (double sigma : {0.6, 1.65, 4.0, 12.0, 24.0}) {
    QImage blurred = source.copy();
    gaussianBlurAlpha(blurred, sigma);
    EXPECT_EQ(blurred, plainBoxBlur(source, sigma)) << sigma;
  }
}

TEST(BlurMaskTest, BlursADiscInsideAndOutsideItsOutline) {
  for (double dpr : {1.0, 2.0}) {
    QImage image = blank(100, 100, dpr);
    QPainter p(&image);
    QPainterPath disc;
    disc.addEllipse(QPointF(50, 50), 30, 30);
    BlurMask::fillPath(p, disc, QColor(0, 0, 0, 200), 4);
    p.end();
    auto alphaAt = [&](double x, double y) {
      return qAlpha(image.pixel(int(x * dpr), int(y * dpr)));
    };
    // The centre is 30 px from the outline, over seven sigmas, so it keeps the colour's full alpha
    // of 200.
    EXPECT_NEAR(alphaAt(50, 50), 200, 3) << dpr;
    EXPECT_NEAR(alphaAt(80, 50), 100, 15) << dpr;  // half way down on the outline
    EXPECT_GT(alphaAt(84, 50), 10) << dpr;         // spreads outside
    EXPECT_LT(alphaAt(76, 50), 195) << dpr;        // and inside
    // x = 96 is 16 px, or four sigmas, outside the disc, where nothing may be left.
    EXPECT_EQ(alphaAt(96, 50), 0) << dpr;
  }
}

TEST(BlurMaskTest, ASoftShapeMovedByAFractionOfAPixelLooksAsItsOwnBlur) {
  // A glow blurred at its first place and moved to the others by sampling, against the glow
  // blurred afresh at each place.
  struct Case {
    double sigma;
    double dpr;
  };
  const QPointF places[] = {QPointF(40, 40), QPointF(40.3, 40.55), QPointF(71.8, 40.2),
                            QPointF(40.95, 70.05)};
  // The two variants differ only in the call that fills the path, so any difference between their
  // images comes from moving the blurred glow.
  auto glow = [](QPointF at, const Case& c, bool soft) {
    QPainterPath disc;
    disc.addEllipse(at, 14.2, 14.2);
    QImage image = blank(120, 120, c.dpr);
    QPainter p(&image);
    if (soft) {
      BlurMask::fillSoftPath(p, disc, QColor::fromRgba(0xA6FFFFFF), c.sigma);
    } else {
      BlurMask::fillPath(p, disc, QColor::fromRgba(0xA6FFFFFF), c.sigma);
    }
    return image;
  };
  for (const Case& c : {Case{6, 1}, Case{6, 2}, Case{2.5, 2}, Case{9, 1.5}}) {
    std::vector<QImage> exact;
    for (QPointF at : places) {
      // Cleared before each place, so that no reference can be made from a blur kept for another
      // one.
      BlurMask::clearCache();
      exact.push_back(glow(at, c, false));
    }
    // Cleared once and then left alone: the first soft glow fills the cache and the later places
    // can be drawn from it.
    BlurMask::clearCache();
    for (size_t i = 0; i < exact.size(); ++i) {
      const QImage soft = glow(places[i], c, true);
      EXPECT_LE(testing::compareImages(soft, exact[i], testing::Channels::alpha).largest, 2)
          << "sigma " << c.sigma << " at ratio " << c.dpr << ", place " << i;
      // Set somewhere at all: the glow's middle shows.
      const QPoint middle = (places[i] * c.dpr).toPoint();
      // Two empty images would also match. The colour's alpha is 166, and even at sigma 9 a disc
      // of radius 14.2 keeps about 71 percent of it in the middle, some 118.
      EXPECT_GT(qAlpha(soft.pixel(middle)), 80) << "sigma " << c.sigma << ", place " << i;
    }
  }
}

TEST(BlurMaskTest, RepeatedDrawsReuseTheCachedImage) {
  BlurMask::clearCache();
  QPainterPath disc;
  disc.addEllipse(QPointF(20, 20), 10, 10);
  QImage first = blank(40, 40);
  {
    // The inner block ends the painter before the image is compared.
    QPainter p(&first);
    BlurMask::fillPath(p, disc, Qt::white, 3);
  }
  // Taken after the first draw, so an unchanged count after the second means that no new image was
  // stored.
  const int cached = BlurMask::cachedImages();
  QImage second = blank(40, 40);
  {
    QPainter p(&second);
    BlurMask::fillPath(p, disc, Qt::white, 3);
  }
  EXPECT_EQ(BlurMask::cachedImages(), cached);
  EXPECT_EQ(first, second);
  // Another pixel ratio is another picture.
  QImage sharp = blank(40, 40, 2);
  {
    QPainter p(&sharp);
    BlurMask::fillPath(p, disc, Qt::white, 3);
  }
  EXPECT_GT(BlurMask::cachedImages(), cached);
}

TEST(SpriteCacheTest, PicturesWholeDevicePixelsApartShareOneSprite) {
  SpriteCache::clear();
  int paints = 0;
  auto sprite = [&paints](QPointF origin) {
    // The picture is painted around (0, 0) within these bounds and placed by its origin. The
    // counter shows how often the painting really ran, as opposed to a copy being drawn.
    return SpriteCache::Sprite{QRectF(-6, -6, 12, 12), "ring",
                               [&paints](QPainter& p) {
                                 ++paints;
                                 p.setRenderHint(QPainter::Antialiasing);
                                 p.setPen(QPen(Qt::red, 1.5));
                                 p.drawEllipse(QPointF(), 4.2, 4.2);
                               },
                               origin};
  };
  // At ratio 2 half a logical pixel is a whole device pixel; a quarter is a phase of its own.
  const std::vector<QPointF> origins{{10.25, 8.5}, {20.75, 15}, {31.25, 22.5}, {10.5, 30.25}};
  QImage cached = blank(48, 48, 2);
  {
    QPainter p(&cached);
    for (QPointF origin : origins) SpriteCache::draw(p, sprite(origin));
  }
  // In device pixels the first three origins are (20.5, 17), (41.5, 30) and (62.5, 45), which
  // share the phase (0.5, 0). The last is (21, 60.5) with phase (0, 0.5), so two sprites serve
  // four draws.
  EXPECT_EQ(paints, 2);
  // Each copy lies where the picture drawn straight at its origin lies.
  QImage direct = blank(48, 48, 2);
  {
    // With the cache off, each picture is painted at its own origin. The switch is global, so it
    // is turned on again before other tests run.
    SpriteCache::setEnabled(false);
    QPainter p(&direct);
    for (QPointF origin : origins) SpriteCache::draw(p, sprite(origin));
    SpriteCache::setEnabled(true);
  }
  EXPECT_EQ(cached, direct);
  SpriteCache::clear();
}

// Whether a paint ran on one of the global pool's threads.
bool paintedOnPool() {
  bool onPool = false;
  // The lambda writes to a local by reference and the result is read straight afterwards, so this
  // relies on renderOnPool returning only once the paint has run.
  renderOnPool(
      [&onPool] { onPool = QThreadPool::globalInstance()->contains(QThread::currentThread()); });
  return onPool;
}

TEST(RenderOnPoolTest, RunsOnThePoolAndNeverWaitsForItself) {
  QThreadPool* pool = QThreadPool::globalInstance();
  EXPECT_TRUE(paintedOnPool());
  // From a pool thread, even when it is the pool's only one, the paint runs in place.
  const int threads = pool->maxThreadCount();
  // With a single thread, a nested paint that queued itself and waited would never get a thread to
  // run on.
  pool->setMaxThreadCount(1);
  QSemaphore ran;
  bool nested = false;
  pool->start([&] {
    nested = paintedOnPool();
    ran.release();
  });
  // The timeout turns such a deadlock into a failed test instead of a hang.
  ASSERT_TRUE(ran.tryAcquire(1, 5000));
  EXPECT_TRUE(nested);
  // With every pool thread busy, it runs here rather than queueing behind them.
  QSemaphore release;
  // This task holds the pool's only thread until released, so the next paint finds no free one.
  pool->start([&] { release.acquire(); });
  const bool busyOnPool = paintedOnPool();
  // The release must come before waitForDone, which would otherwise wait for the blocked task for
  // good.
  release.release();
  pool->waitForDone();
  // The pool is shared by the whole process, so its limit is restored before the last check.
  pool->setMaxThreadCount(threads);
  EXPECT_FALSE(busyOnPool);
}

TEST(BlurMaskTest, LongRoundedRectanglesBlurAsTheirWholePath) {
  struct Case {
    QRectF rect;
    double radius, sigma, dpr;
    QPointF shift;
    QRectF covered;  // left undrawn: what lies under it is hidden
  };
  // The shifts try positions off the pixel grid: (0.25, 0.5) at ratio 2 is half a device pixel
  // across and a whole one down.
  const Case cases[]{{{20, 26, 300, 300}, 12, 9.7, 1, {}, {}},
                     {{20, 26, 300, 300}, 12, 9.7, 2, {0.25, 0.5}, {}},
                     {{12.3, 30.7, 260.4, 90.2}, 20, 4, 1.5, {0.1, 0}, {}},
                     {{30, 30, 250, 40}, 0, 6, 1, {}, {}},
                     {{40, 40, 60, 60}, 30, 8, 2, {}, {}},  // a disc: nothing to leave out
                     // A board's shadow under the board, which covers all but its rim.
                     {{20, 26, 300, 300}, 12, 9.7, 1, {}, {32, 32, 276, 276}},
                     {{20, 26, 300, 300}, 12, 9.7, 2, {0.25, 0.5}, {32.3, 32.6, 275.7, 275.5}},
                     // A cover reaching past the shadow on one side leaves three bands.
                     {{20, 26, 300, 300}, 12, 9.7, 1.5, {}, {0, 40, 300, 200}}};
  for (const Case& c : cases) {
    QImage expected = blank(340, 360, c.dpr);
    QImage image = blank(340, 360, c.dpr);
    for (QImage* target : {&expected, &image}) {
      // Cleared for each target, so the rounded rectangle cannot borrow the blur that was made for
      // the whole path.
      BlurMask::clearCache();
      QPainter p(target);
      p.translate(c.shift);
      if (target == &expected) {
        QPainterPath path;
        path.addRoundedRect(c.rect, c.radius, c.radius);
        // The reference ignores the cover and draws the complete shadow, which also tells how much
        // the other drawing may leave out.
        BlurMask::fillPath(p, path, QColor::fromRgbF(0, 0, 0, 0.45f), c.sigma);
      } else {
        BlurMask::fillRoundedRect(p, c.rect, c.radius, QColor::fromRgbF(0, 0, 0, 0.45f), c.sigma,
                                  c.covered);
      }
    }
    // Device pixels wholly inside the cover are left out; all others are drawn.
    const QRectF hidden =
        QTransform::fromScale(c.dpr, c.dpr).mapRect(c.covered.translated(c.shift));
    int largest = 0;
    int drawnUnderCover = 0;
    int leftOut = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        // A pixel that the cover's edge merely cuts is not hidden and must still match the
        // reference. With an empty cover no pixel counts as hidden.
        if (hidden.contains(QRectF(x, y, 1, 1))) {
          drawnUnderCover += qAlpha(image.pixel(x, y)) != 0;
          leftOut += qAlpha(expected.pixel(x, y)) != 0;
          continue;
        }
        largest =
            std::max(largest, std::abs(qAlpha(image.pixel(x, y)) - qAlpha(expected.pixel(x, y))));
      }
    }
    EXPECT_LE(largest, 1) << c.rect.width() << "x" << c.rect.height() << " at ratio " << c.dpr
                          << " covered " << c.covered.width();
    EXPECT_EQ(drawnUnderCover, 0) << "covered " << c.covered.width() << " at ratio " << c.dpr;
    if (!c.covered.isEmpty()) {
      // Without this, a cover lying where there is no shadow would pass unnoticed. In the first
      // covered case 276 * 276 = 76176 pixels are hidden.
      EXPECT_GT(leftOut, 1000);  // the cover hides some of the shadow
    }
  }
}

// Asked from a pool thread as well as the GUI thread, the release at rest still comes.
TEST(ReleaseAtRestTest, AskedFromAnotherThreadItStillComes) {
  const int before = canvas::releasesAtRest();
  // Joining first means the request has been made before the wait begins.
  std::thread([] { canvas::releaseFreedMemoryAtRest(); }).join();
  // qWaitFor keeps processing events, so a release that is due on this thread can run. The test
  // asks for more than before, not exactly one more, as a release requested earlier may also
  // arrive.
  EXPECT_TRUE(QTest::qWaitFor([&] { return canvas::releasesAtRest() > before; }, 5000));
}

TEST(ImageCacheTest, StaysWithinItsBudgetDroppingTheLeastRecentlyUsedFirst) {
  // Sprites and blurred shapes of every size a window is resized through pass through these
  // caches: they must hold no more than their budget, and drop what has gone unused longest.
  auto image = [](int side) {
    QImage i(side, side, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::red);
    return i;
  };
  // 32 * 32 pixels of 4 bytes are 4096 bytes, so the budget of three images is 12288.
  const qsizetype each = image(32).sizeInBytes();
  ImageCache cache(3 * each);
  cache.keep("a", image(32));
  cache.keep("b", image(32));
  cache.keep("c", image(32));
  // Looking an image up also refreshes it. The order from oldest to newest is now b, c, a, so
  // keeping d pushes out b.
  EXPECT_FALSE(cache.find("a").isNull());  // now used more recently than b and c
  cache.keep("d", image(32));
  EXPECT_EQ(cache.count(), 3);
  EXPECT_EQ(cache.bytes(), 3 * each);
  EXPECT_TRUE(cache.find("b").isNull());
  for (const char* kept : {"a", "c", "d"}) EXPECT_FALSE(cache.find(kept).isNull()) << kept;
  // Sides run from 16 to 35, so the images differ in size and one new image may have to displace
  // more than one old one.
  for (int i = 0; i < 50; ++i) cache.keep(QByteArray::number(i), image(16 + i % 20));
  EXPECT_LE(cache.bytes(), 3 * each);
  // An image larger than the whole budget is not kept, and leaves the others be.
  const int before = cache.count();
  // 64 * 64 * 4 = 16384 bytes exceeds the budget of 12288; making room for it would empty the
  // cache in vain.
  cache.keep("huge", image(64));
  EXPECT_TRUE(cache.find("huge").isNull());
  EXPECT_EQ(cache.count(), before);
}

TEST(ImageCacheTest, ShrinkingKeepsTheMostRecentlyUsedAndTheBudget) {
  auto image = [](int side) {
    QImage i(side, side, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::blue);
    return i;
  };
  const qsizetype each = image(32).sizeInBytes();
  ImageCache cache(4 * each);
  for (const char* key : {"a", "b", "c", "d"}) cache.keep(key, image(32));
  EXPECT_FALSE(cache.find("a").isNull());  // used last
  // After the lookup the order is b, c, d, a, so halving the contents leaves d and a.
  cache.shrink(2 * each);
  EXPECT_EQ(cache.count(), 2);
  EXPECT_FALSE(cache.find("a").isNull());
  EXPECT_FALSE(cache.find("d").isNull());
  // The budget is what it was: the cache fills up to it again.
  for (const char* key : {"e", "f", "g"}) cache.keep(key, image(32));
  // Two images remained and three were added. The fifth does not fit, so one drops out and the
  // budget of four is full again.
  EXPECT_EQ(cache.count(), 4);
  EXPECT_EQ(cache.bytes(), 4 * each);
}

TEST(TurnSquareInPlaceTest, TurnsAsQImageDoes) {
  // Odd sides have a centre pixel that stays put and even sides have none; side 1 has nothing to
  // move.
  for (int side : {1, 2, 7, 8, 67}) {
    QImage source(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
      // Red holds x and green holds y, so each pixel is unique and a misplaced one shows. Full
      // alpha keeps the premultiplied format from altering the colours.
      for (int x = 0; x < side; ++x) source.setPixel(x, y, qRgba(x, y, (x * 7 + y) & 255, 255));
    }
    for (int turns : {-3, -2, -1, 1, 2, 3, 4}) {
      // A deep copy is needed, since turnSquareInPlace refuses an image that shares its pixels.
      QImage image = source.copy();
      ASSERT_TRUE(turnSquareInPlace(image, turns)) << side << " " << turns;
      EXPECT_EQ(image, source.transformed(QTransform().rotate(90.0 * turns)))
          << side << " by " << turns;
    }
  }
}

TEST(TurnSquareInPlaceTest, LeavesSharedOrOblongImagesAlone) {
  QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  image.setPixel(0, 0, qRgba(0, 0, 255, 255));
  // Copying a QImage shares the pixel buffer, so turning it in place would turn both images. The
  // blue corner shows that neither moved.
  const QImage shared = image;
  EXPECT_FALSE(turnSquareInPlace(image, 1));
  EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 255, 255));
  EXPECT_EQ(shared.pixel(0, 0), qRgba(0, 0, 255, 255));
  QImage oblong(4, 3, QImage::Format_ARGB32_Premultiplied);
  EXPECT_FALSE(turnSquareInPlace(oblong, 1));
  // Square but with one byte per pixel: the format alone is reason enough to refuse.
  QImage alpha(4, 4, QImage::Format_Alpha8);
  EXPECT_FALSE(turnSquareInPlace(alpha, 2));
}

TEST(DropShadowTest, FallsBelowTheShape) {
  QImage image = blank(100, 100);
  QPainter p(&image);
  QPainterPath square;
  square.addRect(30, 30, 40, 40);
  DropShadow::draw(p, square, Qt::black, 8);
  p.end();
  const int below = qAlpha(image.pixel(50, 72));
  const int above = qAlpha(image.pixel(50, 28));
  // The square ends at y = 70 and starts at 30. Row 72 is slightly further from its edge than row
  // 28, yet must be darker, so the shadow is displaced downwards and not just spread around.
  EXPECT_GT(below, above);
  EXPECT_GT(above, 0);
  EXPECT_EQ(qAlpha(image.pixel(50, 99)), 0);
}

VertexMesh::Vertex vertex(double x, double y, QRgb color) {
  return {QPointF(x, y), color};
}

TEST(VertexMeshTest, InterpolatesVertexColoursAcrossATriangle) {
  VertexMesh mesh;
  mesh.addTriangle(vertex(0, 0, 0xFFFF0000), vertex(90, 0, 0xFF00FF00), vertex(0, 90, 0xFF0000FF));
  QImage image = blank(100, 100);
  QPainter p(&image);
  mesh.draw(p);
  p.end();
  const QColor nearRed = image.pixelColor(1, 1);
  EXPECT_GT(nearRed.red(), 240);
  const QColor centroid = image.pixelColor(30, 30);
  // (30, 30) is the mean of the three corners, so each colour weighs one third: 255 / 3 = 85. The
  // tolerance covers the pixel's centre lying half a pixel further on.
  EXPECT_NEAR(centroid.red(), 85, 4);
  EXPECT_NEAR(centroid.green(), 85, 4);
  EXPECT_NEAR(centroid.blue(), 85, 4);
  // Here x + y = 160, far beyond the slanted edge at 90.
  EXPECT_EQ(qAlpha(image.pixel(80, 80)), 0);
}

TEST(VertexMeshTest, TrianglesSharingAnEdgeLeaveNoCrack) {
  VertexMesh mesh;
  const QRgb c = 0xFF336699;
  mesh.addTriangle(vertex(0.3, 0.7, c), vertex(63.1, 2.2, c), vertex(61.4, 60.9, c));
  mesh.addTriangle(vertex(0.3, 0.7, c), vertex(61.4, 60.9, c), vertex(1.1, 62.3, c));
  QImage image = blank(64, 64, 2);
  QPainter p(&image);
  // The rotation and the fractional corners keep the shared diagonal off the pixel grid, where
  // rounding could open gaps.
  p.rotate(3);
  mesh.draw(p);
  p.end();
  int holes = 0;
  // These device pixels lie well inside the joined shape, so a value other than full alpha can
  // only come from the seam between the triangles.
  for (int y = 20; y < 100; ++y) {
    for (int x = 20; x < 100; ++x) holes += qAlpha(image.pixel(x, y)) != 255;
  }
  EXPECT_EQ(holes, 0);
}

TEST(VertexMeshTest, SmoothOutlineGivesPartialCoverageOnTheEdge) {
  VertexMesh mesh;
  const QRgb c = 0xFFFFFFFF;
  mesh.addTriangle(vertex(10, 10, c), vertex(50, 12, c), vertex(30, 50, c));
  QImage aliased = blank(60, 60);
  QImage smooth = blank(60, 60);
  {
    QPainter p(&aliased);
    mesh.draw(p);
  }
  {
    QPainter p(&smooth);
    mesh.draw(p, VertexMesh::Edges::SmoothConvexOutline);
  }
  int partialAliased = 0, partialSmooth = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const int a = qAlpha(aliased.pixel(x, y)), s = qAlpha(smooth.pixel(x, y));
      partialAliased += a > 0 && a < 255;
      partialSmooth += s > 0 && s < 255;
      // Smoothing may soften the rim only; pixels sampled well inside the triangle must stay fully
      // opaque.
      if (a == 255 && x > 20 && x < 40 && y > 15 && y < 30) {
        EXPECT_EQ(s, 255);
      }
    }
  }
  EXPECT_EQ(partialAliased, 0);
  // The outline is about 128 px long, so a smoothed edge leaves far more than 40 partly covered
  // pixels.
  EXPECT_GT(partialSmooth, 40);
}

TEST(ColorFilterTest, ColorModeKeepsLuminosityAndTakesTheHue) {
  QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
  image.setPixel(0, 0, qRgba(128, 128, 128, 255));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  image.setPixel(2, 0, qRgba(255, 255, 255, 255));
  const QImage out = colorFiltered(image, QColor(255, 0, 0), FilterMode::Color);
  const QColor grey = out.pixelColor(0, 0);
  EXPECT_GT(grey.red(), grey.green());
  EXPECT_EQ(grey.green(), grey.blue());
  // These weights give the luminosity, which must stay at the grey's 128 although the hue turned
  // red. For example (255, 74, 74) weighs 76.5 + 51.8 = 128.3.
  EXPECT_NEAR(0.3 * grey.red() + 0.59 * grey.green() + 0.11 * grey.blue(), 128, 2);
  EXPECT_EQ(out.pixelColor(1, 0), QColor(255, 0, 0));  // a colour filter tints empty pixels too
  // White already has the highest luminosity, and no tinted colour can reach it, so white stays
  // white.
  EXPECT_EQ(out.pixelColor(2, 0), QColor(255, 255, 255));
}

TEST(ColorFilterTest, DarkenKeepsTheDarkerChannel) {
  QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
  image.setPixel(0, 0, qRgba(200, 40, 120, 255));
  const QImage out = colorFiltered(image, QColor(100, 100, 100), FilterMode::Darken);
  // The smaller value is taken per channel: min(200, 100), min(40, 100) and min(120, 100).
  EXPECT_EQ(out.pixelColor(0, 0), QColor(100, 40, 100));
}

}  // namespace
}  // namespace ludo::canvas

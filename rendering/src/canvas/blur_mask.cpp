#include "rendering/canvas/blur_mask.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "rendering/canvas/device_image.h"
#include "rendering/canvas/image_cache.h"
#include "rendering/canvas/pooled_render.h"

namespace ludo::canvas {

std::array<int, 3> gaussianBoxWidths(double sigma) {
  constexpr int n = 3;
  const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m =
      (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
  const int lowerCount = int(std::lround(m));
  std::array<int, 3> widths{};
  for (int i = 0; i < n; ++i) widths[i] = i < lowerCount ? lower : upper;
  return widths;
}

namespace {

// The rounded mean of a box's sum, (sum + width / 2) / width, by a multiplication: a division
// per pixel costs more than the rest of the pass. The reciprocal rounded up errs by less than
// width / 2^32 per unit, too little to reach the next whole number for any sum of eight-bit
// samples while 256 * width * width stays below 2^32.
class BoxMean {
 public:
  explicit BoxMean(int width)
      : _width(uint32_t(width)),
        _half(uint32_t(width / 2)),
        _reciprocal((uint64_t(1) << 32) / uint32_t(width) + 1) {}
  uchar operator()(int sum) const {
    if (_width >= 4096) return uchar((uint32_t(sum) + _half) / _width);  // a blur of no use here
    return uchar((uint64_t(uint32_t(sum) + _half) * _reciprocal) >> 32);
  }

 private:
  uint32_t _width;
  uint32_t _half;
  uint64_t _reciprocal;
};

// One box pass along a line of `count` samples, zero beyond the ends.
void boxLine(uchar* data, int count, int radius, std::vector<int>& scratch) {
  if (radius <= 0) return;
  scratch.resize(count);
  for (int i = 0; i < count; ++i) scratch[i] = data[i];
  const int width = 2 * radius + 1;
  const BoxMean mean(width);
  int sum = 0;
  for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += scratch[i];
  for (int i = 0; i < count; ++i) {
    data[i] = mean(sum);
    const int add = i + radius + 1;
    const int remove = i - radius;
    if (add < count) sum += scratch[add];
    if (remove >= 0) sum -= scratch[remove];
  }
}

// The same pass down every column at once, row by row, so that memory is read in order: a
// running sum per column, each the sum boxLine keeps for its line.
void boxColumns(uchar* data, int w, int h, int stride, int radius, std::vector<uchar>& source,
                std::vector<int>& sums) {
  if (radius <= 0 || w <= 0 || h <= 0) return;
  source.resize(size_t(w) * h);
  for (int y = 0; y < h; ++y) std::copy_n(data + y * stride, w, source.data() + size_t(y) * w);
  sums.assign(w, 0);
  for (int y = 0; y <= std::min(radius, h - 1); ++y) {
    const uchar* in = source.data() + size_t(y) * w;
    for (int x = 0; x < w; ++x) sums[x] += in[x];
  }
  const BoxMean mean(2 * radius + 1);
  for (int y = 0; y < h; ++y) {
    uchar* out = data + y * stride;
    for (int x = 0; x < w; ++x) out[x] = mean(sums[x]);
    const int add = y + radius + 1;
    const int remove = y - radius;
    if (add < h) {
      const uchar* in = source.data() + size_t(add) * w;
      for (int x = 0; x < w; ++x) sums[x] += in[x];
    }
    if (remove >= 0) {
      const uchar* in = source.data() + size_t(remove) * w;
      for (int x = 0; x < w; ++x) sums[x] -= in[x];
    }
  }
}

ImageCache& cache() {
  static ImageCache images(24 * 1024 * 1024);
  return images;
}

// Blurs this soft vary so little over a pixel that moving one by a fraction of a pixel, sampling
// between its pixels, gives the blur of the moved shape to a level.
constexpr double kSoftSigma = 4;

int padFor(double deviceSigma) {
  return int(std::ceil(3 * deviceSigma)) + 1;
}

// The colour wherever the alpha mask covers, premultiplied.
QImage tint(const QImage& alpha, const QColor& color) {
  QImage tinted(alpha.size(), QImage::Format_ARGB32_Premultiplied);
  tinted.fill(color);
  QPainter p(&tinted);
  p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  p.drawImage(0, 0, alpha);
  return tinted;
}

// A premultiplied image moved right and down by a fraction of a pixel on each axis, sampling
// between its pixels linearly; one pixel larger each way to hold what moves out. Each channel is
// the four neighbours' weighted sum in 1/65536, rounded.
QImage shiftedRight(const QImage& image, QPointF by) {
  const int w = image.width(), h = image.height();
  QImage out(w + 1, h + 1, QImage::Format_ARGB32_Premultiplied);
  out.setOffset(image.offset());
  const int fx = int(std::lround(by.x() * 256));
  const int fy = int(std::lround(by.y() * 256));
  // The weights of the pixel itself, the one left of it, the one above and the one above left.
  const std::array<int, 4> weight{(256 - fx) * (256 - fy), fx * (256 - fy), (256 - fx) * fy,
                                  fx * fy};
  auto pixel = [&](int x, int y) -> QRgb {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  };
  for (int y = 0; y <= h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x <= w; ++x) {
      const std::array<QRgb, 4> near{pixel(x, y), pixel(x - 1, y), pixel(x, y - 1),
                                     pixel(x - 1, y - 1)};
      QRgb mixed = 0;
      for (int shift : {0, 8, 16, 24}) {
        int sum = 0;
        for (size_t i = 0; i < 4; ++i) sum += int((near[i] >> shift) & 0xFF) * weight[i];
        mixed |= QRgb((sum + 32768) >> 16) << shift;
      }
      line[x] = mixed;
    }
  }
  return out;
}

// The shape as seen in device pixels, relative to the whole pixel its bounds start in, with the
// sub-pixel phase kept to a quarter pixel so repeated draws of one shape hit the cache.
QByteArray shapeKey(const QPainterPath& devicePath, double deviceSigma, QPointF phase) {
  const QPointF base = devicePath.boundingRect().topLeft();
  // Hashed in one piece: a glyph's outline has hundreds of elements, and feeding the hash four
  // bytes at a time cost more than the hashing.
  QVarLengthArray<qint32, 1024> words;
  words.reserve(4 + 3 * devicePath.elementCount());
  words.append(qint32(std::lround(deviceSigma * 64)));
  words.append(qint32(std::lround(phase.x() * 4)));
  words.append(qint32(std::lround(phase.y() * 4)));
  words.append(qint32(devicePath.fillRule()));
  for (int i = 0; i < devicePath.elementCount(); ++i) {
    const QPainterPath::Element e = devicePath.elementAt(i);
    words.append(qint32(e.type));
    words.append(qint32(std::lround((e.x - base.x()) * 64)));
    words.append(qint32(std::lround((e.y - base.y()) * 64)));
  }
  return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(words.constData()),
                                                 words.size() * qsizetype(sizeof(qint32))),
                                  QCryptographicHash::Md5);
}

QImage renderMask(const QPainterPath& devicePath, double deviceSigma, QPoint* origin) {
  const int pad = padFor(deviceSigma);
  const QRectF bounds = devicePath.boundingRect();
  const QPoint topLeft(int(std::floor(bounds.left())) - pad, int(std::floor(bounds.top())) - pad);
  const QPoint bottomRight(int(std::ceil(bounds.right())) + pad,
                           int(std::ceil(bounds.bottom())) + pad);
  QImage image(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y(), QImage::Format_Alpha8);
  image.fill(0);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-topLeft);
    p.fillPath(devicePath, Qt::black);
  }
  gaussianBlurAlpha(image, deviceSigma);
  *origin = topLeft;
  return image;
}

}  // namespace

double sigmaForRadius(double radius) {
  return radius > 0 ? radius * 0.57735 + 0.5 : 0;
}

void gaussianBlurAlpha(QImage& alpha8, double sigma) {
  if (sigma <= 0 || alpha8.isNull()) return;
  Q_ASSERT(alpha8.format() == QImage::Format_Alpha8);
  const int w = alpha8.width();
  const int h = alpha8.height();
  const int stride = int(alpha8.bytesPerLine());
  uchar* bits = alpha8.bits();
  std::vector<int> scratch;
  std::vector<uchar> source;
  std::vector<int> sums;
  for (int width : gaussianBoxWidths(sigma)) {
    const int radius = (width - 1) / 2;
    for (int y = 0; y < h; ++y) boxLine(bits + y * stride, w, radius, scratch);
    boxColumns(bits, w, h, stride, radius, source, sums);
  }
}

QImage BlurMask::mask(const QPainterPath& path, double sigma, const QTransform& toDevice,
                      QPoint* origin) {
  const QPainterPath devicePath = toDevice.map(path);
  const double deviceSigma = sigma * transformScale(toDevice);
  const QRectF bounds = devicePath.boundingRect();
  const QPointF phase(bounds.left() - std::floor(bounds.left()),
                      bounds.top() - std::floor(bounds.top()));
  const QByteArray key = "m" + shapeKey(devicePath, deviceSigma, phase);
  if (const QImage hit = cache().find(key); !hit.isNull()) {
    *origin = QPoint(int(std::floor(bounds.left())), int(std::floor(bounds.top()))) -
              QPoint(padFor(deviceSigma), padFor(deviceSigma));
    return hit;
  }
  QImage image;
  renderOnPool([&] { image = renderMask(devicePath, deviceSigma, origin); });
  cache().keep(key, image);
  return image;
}

void BlurMask::fillPath(QPainter& painter, const QPainterPath& path, const QColor& color,
                        double sigma) {
  if (sigma <= 0) {
    painter.fillPath(path, color);
    return;
  }
  const QTransform toDevice = painter.deviceTransform();
  const QPainterPath devicePath = toDevice.map(path);
  const double deviceSigma = sigma * transformScale(toDevice);
  const QRectF bounds = devicePath.boundingRect();
  const QPoint whole(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
  const QPointF phase = bounds.topLeft() - QPointF(whole);
  const QByteArray key = "t" + shapeKey(devicePath, deviceSigma, phase) +
                         QByteArray::number(color.rgba(), 16) + '@' +
                         QByteArray::number(devicePixelRatio(painter));
  const QPoint origin = whole - QPoint(padFor(deviceSigma), padFor(deviceSigma));
  QImage tinted = cache().find(key);
  if (tinted.isNull()) {
    renderOnPool([&] {
      QPoint maskOrigin;
      tinted = tint(renderMask(devicePath, deviceSigma, &maskOrigin), color);
    });
    tinted.setDevicePixelRatio(devicePixelRatio(painter));
    cache().keep(key, tinted);
  }
  drawDeviceImage(painter, origin, tinted);
}

void BlurMask::fillSoftPath(QPainter& painter, const QPainterPath& path, const QColor& color,
                            double sigma) {
  const QTransform toDevice = painter.deviceTransform();
  const double deviceSigma = sigma * transformScale(toDevice);
  if (deviceSigma < kSoftSigma) {
    fillPath(painter, path, color, sigma);
    return;
  }
  const QPainterPath devicePath = toDevice.map(path);
  const QRectF bounds = devicePath.boundingRect();
  const QPoint whole(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
  const QPointF phase(std::clamp(bounds.left() - whole.x(), 0.0, 1.0),
                      std::clamp(bounds.top() - whole.y(), 0.0, 1.0));
  const QByteArray tail =
      QByteArray::number(color.rgba(), 16) + '@' + QByteArray::number(devicePixelRatio(painter));
  const QByteArray key = "s" + shapeKey(devicePath, deviceSigma, phase) + tail;
  // The shape blurred once with its bounds on a whole pixel; its `origin` is where that image
  // lies with the shape moved back by its phase.
  const QByteArray baseKey = "b" + shapeKey(devicePath, deviceSigma, {}) + tail;
  QImage shifted = cache().find(key);
  if (shifted.isNull()) {
    QImage base = cache().find(baseKey);
    renderOnPool([&] {
      if (base.isNull()) {
        QPoint maskOrigin;
        base = tint(
            renderMask(devicePath.translated(-phase.x(), -phase.y()), deviceSigma, &maskOrigin),
            color);
        base.setOffset(maskOrigin - QPoint(whole.x(), whole.y()));
      }
      shifted = shiftedRight(base, phase);
    });
    base.setDevicePixelRatio(devicePixelRatio(painter));
    shifted.setDevicePixelRatio(devicePixelRatio(painter));
    cache().keep(baseKey, base);
    cache().keep(key, shifted);
  }
  drawDeviceImage(painter, whole + shifted.offset(), shifted);
}

void BlurMask::fillRoundedRect(QPainter& painter, const QRectF& rect, double radius,
                               const QColor& color, double sigma, const QRectF& covered) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  const QTransform t = painter.deviceTransform();
  if (sigma <= 0 || t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) {
    fillPath(painter, path, color, sigma);
    return;
  }
  const QRectF d(t.map(rect.topLeft()), t.map(rect.bottomRight()));
  const double deviceSigma = sigma * transformScale(t);
  // Qt keeps a corner's radius within half the side.
  const double rx = std::min(radius * t.m11(), d.width() / 2);
  const double ry = std::min(radius * t.m22(), d.height() / 2);
  int reach = 0;  // how far the three box passes carry a pixel along one axis
  for (int width : gaussianBoxWidths(deviceSigma)) reach += (width - 1) / 2;
  // Whole columns (rows) that miss both corners take the same coverage; once blurred, those
  // at least `reach` inside that run are equal, and all but one of them can be left out.
  const int firstColumn = int(std::ceil(d.left() + rx));
  const int firstRow = int(std::ceil(d.top() + ry));
  const int dx = std::max(0, int(std::floor(d.right() - rx)) - 1 - firstColumn - 2 * reach);
  const int dy = std::max(0, int(std::floor(d.bottom() - ry)) - 1 - firstRow - 2 * reach);
  if (dx + dy < 16) {
    fillPath(painter, path, color, sigma);
    return;
  }
  const int pad = padFor(deviceSigma);
  const QPoint origin(int(std::floor(d.left())) - pad, int(std::floor(d.top())) - pad);
  const QSize whole(int(std::ceil(d.right())) + pad - origin.x(),
                    int(std::ceil(d.bottom())) + pad - origin.y());
  // The whole pixels the cover hides, relative to the shadow's first pixel: left undrawn.
  QRect hole;
  if (!covered.isEmpty()) {
    const QRectF c = t.mapRect(covered);
    hole = QRect(QPoint(int(std::ceil(c.left())), int(std::ceil(c.top()))),
                 QPoint(int(std::floor(c.right())) - 1, int(std::floor(c.bottom())) - 1))
               .translated(-origin) &
           QRect(QPoint(0, 0), whole);
  }
  QByteArray key =
      "r" + shapeKey(t.map(path), deviceSigma, d.topLeft() - QPointF(origin + QPoint(pad, pad))) +
      QByteArray::number(color.rgba(), 16) + '@' + QByteArray::number(devicePixelRatio(painter));
  if (!hole.isEmpty()) {
    key += QByteArray::number(hole.x()) + ',' + QByteArray::number(hole.y()) + ',' +
           QByteArray::number(hole.width()) + ',' + QByteArray::number(hole.height());
  }
  // The shadow around the hole in four bands: above and below it the full width, beside it the
  // rows between. Without a hole the first band is the whole shadow.
  const int holeTop = hole.isEmpty() ? whole.height() : hole.top();
  const int holeBottom = hole.isEmpty() ? whole.height() : hole.bottom() + 1;
  const std::array<QRect, 4> bands{
      QRect(0, 0, whole.width(), holeTop),
      QRect(0, holeBottom, whole.width(), whole.height() - holeBottom),
      QRect(0, holeTop, hole.isEmpty() ? 0 : hole.left(), holeBottom - holeTop),
      QRect(hole.isEmpty() ? 0 : hole.right() + 1, holeTop,
            hole.isEmpty() ? 0 : whole.width() - hole.right() - 1, holeBottom - holeTop)};
  std::array<QImage, 4> images;
  bool cached = true;
  for (size_t i = 0; i < bands.size() && cached; ++i) {
    if (bands[i].isEmpty()) continue;
    images[i] = cache().find(key + char('0' + i));
    cached = !images[i].isNull();
  }
  if (!cached) {
    QPainterPath small;
    small.addRoundedRect(QRectF(d.left(), d.top(), d.width() - dx, d.height() - dy), rx, ry);
    // The small box depends on the corners, the blur and the sub-pixel phase alone, not on the
    // length of the sides: every size of a window resize shares it.
    const QByteArray partKey = "p" + shapeKey(small, deviceSigma, d.topLeft() - QPointF(origin)) +
                               QByteArray::number(color.rgba(), 16);
    renderOnPool([&] {
      QImage part = cache().find(partKey);
      if (part.isNull()) {
        QPoint smallOrigin;
        part = tint(renderMask(small, deviceSigma, &smallOrigin), color);
        cache().keep(partKey, part);
      }
      // The middle column and row, repeated where the left-out ones were.
      const int mx = firstColumn + reach - origin.x();
      const int my = firstRow + reach - origin.y();
      for (size_t i = 0; i < bands.size(); ++i) {
        const QRect band = bands[i];
        if (band.isEmpty()) continue;
        QImage image(band.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = band.top(); y <= band.bottom(); ++y) {
          const int from = y <= my ? y : y <= my + dy ? my : y - dy;
          const auto* in = reinterpret_cast<const QRgb*>(part.constScanLine(from));
          auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - band.top())) - band.left();
          for (int x = band.left(); x <= band.right(); ++x) {
            out[x] = in[x <= mx ? x : x <= mx + dx ? mx : x - dx];
          }
        }
        images[i] = std::move(image);
      }
    });
    for (size_t i = 0; i < bands.size(); ++i) {
      if (bands[i].isEmpty()) continue;
      images[i].setDevicePixelRatio(devicePixelRatio(painter));
      cache().keep(key + char('0' + i), images[i]);
    }
  }
  for (size_t i = 0; i < bands.size(); ++i) {
    if (!bands[i].isEmpty()) drawDeviceImage(painter, origin + bands[i].topLeft(), images[i]);
  }
}

int BlurMask::cachedImages() {
  return cache().count();
}

void BlurMask::shrinkCache(qsizetype bytes) {
  cache().shrink(bytes);
}

void BlurMask::clearCache() {
  cache().clear();
}

}  // namespace ludo::canvas

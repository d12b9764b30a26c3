#include "rendering/ludo_board_painter.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QVariantAnimation>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "rendering/argb.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/device_image.h"
#include "rendering/canvas/pooled_render.h"
#include "rendering/canvas/sprite_cache.h"
#include "rendering/original_board_geometry.h"
#include "rendering/paint_support.h"

namespace ludo {

namespace {

constexpr double kPi = std::numbers::pi;
const QColor kWhite = argb(0xFFFFFFFF);
const QColor kBlack = argb(0xFF000000);
const QColor kBoardGround = argb(0xFFDCEAF4);
constexpr double kBoardRadius = 12;
// A yard's outer square, in cells: its margin inside the yard's six cells, its corners' radius
// and its border's width.
constexpr double kYardMargin = 0.06;
constexpr double kYardRadius = 0.32;
constexpr double kYardBorder = 0.055;

QColor seatColor(int seat) {
  return argb(seatColors[seat & 3]);
}

constexpr std::array<int, 8> kSafeCells{0, 8, 13, 21, 26, 34, 39, 47};

// The start cells' stars take their seat's colour, the others amber.
QColor safeCellColor(int index) {
  return index % 13 == 0 ? seatColor(index / 13) : argb(0xFFFFC107);
}

QPointF warpedCentre(double x, double y, double cell) {
  return OriginalBoardGeometry::visualPoint(QPointF(x + 0.5, y + 0.5)) * cell;
}

QPen pen(const QColor& c, double width) {
  QPen p(c, width);
  p.setCapStyle(Qt::FlatCap);
  p.setJoinStyle(Qt::MiterJoin);
  return p;
}

QLinearGradient gradientOver(const QRectF& r) {
  return QLinearGradient(r.topLeft(), r.bottomRight());
}

// The point nearest `p` that falls on a corner of the painter's device pixels. Tokens and stars
// are placed there: a picture then lies on the pixel grid the same way wherever it stands, so
// every token of one look shares one sprite (the shift is at most half a device pixel).
QPointF onDevicePixel(const QPainter& painter, QPointF p) {
  const QTransform t = painter.deviceTransform();
  if (!t.isInvertible()) return p;
  const QPointF device = t.map(p);
  return t.inverted().map(QPointF(std::round(device.x()), std::round(device.y())));
}

QPainterPath disc(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

QPainterPath roundedSquare(double w, double h) {
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, w, h), kBoardRadius, kBoardRadius);
  return path;
}

// A rounded rectangle's outline as a fine polygon, clockwise on screen from its top edge.
QPolygonF roundedRectOutline(const QRectF& r, double radius) {
  const double q = std::min({radius, r.width() / 2, r.height() / 2});
  constexpr int kSteps = 24;  // per quarter: far finer than any pixel at board sizes
  QPolygonF outline;
  outline.reserve(4 * (kSteps + 1));
  const std::array<QPointF, 4> centres{
      QPointF(r.right() - q, r.top() + q), QPointF(r.right() - q, r.bottom() - q),
      QPointF(r.left() + q, r.bottom() - q), QPointF(r.left() + q, r.top() + q)};
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= kSteps; ++i) {
      const double a = (corner - 1) * kPi / 2 + i * (kPi / 2) / kSteps;
      outline.append(centres[corner] + QPointF(q * std::cos(a), q * std::sin(a)));
    }
  }
  return outline;
}

// The part of a convex polygon on the side of the line through `a` and `b` where `keep` lies.
QPainterPath cutByLine(const QPolygonF& polygon, QPointF a, QPointF b, QPointF keep) {
  const QPointF d = b - a;
  const double sign = d.x() * (keep.y() - a.y()) - d.y() * (keep.x() - a.x()) < 0 ? -1 : 1;
  auto side = [&](QPointF p) { return sign * (d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())); };
  QPolygonF kept;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF p = polygon[i];
    const QPointF next = polygon[(i + 1) % polygon.size()];
    const double sp = side(p), sn = side(next);
    if (sp >= 0) kept.append(p);
    if ((sp < 0 && sn > 0) || (sp > 0 && sn < 0)) kept.append(p + (next - p) * (sp / (sp - sn)));
  }
  QPainterPath path;
  path.addPolygon(kept);
  path.closeSubpath();
  return path;
}

// A yard's outer square, its top-left cell at (qx, qy).
QRectF yardOuter(int qx, int qy, double cell) {
  const double m = kYardMargin * cell;
  return OriginalBoardGeometry::visualRect(qx, qy, 6, 6, cell).adjusted(m, m, -m, -m);
}

constexpr std::array<QPoint, 4> kYardCells{QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), QPoint(9, 9)};

// A token's marks reach this far from its centre: the halo's blur (sigma 6, three sigmas and a
// pixel of rounding), or the outer edge of the ring.
double markReach(double cell) {
  return std::max(0.46 * cell + 4 + 3 * 6 + 2, 0.595 * cell);
}

// Whether the yards, drawn at `scale` device pixels per unit, touch only device pixels that lie
// wholly inside the board's rounded square, where clipping to the square changes nothing.
bool yardsClearOfCorners(double cell, double scale) {
  // A yard's outline with half its border's width and a pixel's diagonal of antialiasing.
  const double grow = kYardBorder / 2 * cell + 1.5 / scale;
  const double inset = kYardMargin * cell - grow;
  const double radius = kYardRadius * cell + grow;
  if (inset < 0) return false;
  // The yard's corner, seen from the board's corner, against the square's rounded corner.
  constexpr int kSteps = 32;
  for (int i = 0; i <= kSteps; ++i) {
    const double a = i * (kPi / 2) / kSteps;
    const double x = inset + radius * (1 - std::cos(a));
    const double y = inset + radius * (1 - std::sin(a));
    if (x >= kBoardRadius || y >= kBoardRadius) continue;
    if (std::hypot(kBoardRadius - x, kBoardRadius - y) > kBoardRadius - 0.05 / scale) {
      return false;
    }
  }
  return true;
}

// Every glass cell, in the order drawn: the track's, then each home lane's but its sixth, which
// lies inside the centre that covers it. The ground is left out under their opaque backs.
template <typename Visit>
void forEachGlassCell(double cell, Visit visit) {
  for (const auto& c : OriginalBoardGeometry::pathCoordinates()) {
    visit(OriginalBoardGeometry::visualRect(c.x, c.y, 1, 1, cell), argb(0xFFF1F8FF));
  }
  for (int seat = 0; seat < 4; ++seat) {
    const auto& lane = OriginalBoardGeometry::homeStretchCoordinates(boardKeys[seat]);
    for (int k = 0; k < 5; ++k) {
      visit(OriginalBoardGeometry::visualRect(lane[k].x, lane[k].y, 1, 1, cell), seatColor(seat));
    }
  }
}

// A stack's count in the bold face at a size, with its measures. Looking a font up costs more
// than drawing the count, so each size is looked up once.
struct CountFont {
  QFont font;
  double width = 0, height = 0, ascent = 0;
};

CountFont countFont(double pixels, const QPaintDevice* device, const QString& text) {
  static QMutex mutex;
  static QHash<QString, CountFont> fonts;
  const int dpi = device ? device->logicalDpiY() : 96;
  const QString key = QStringLiteral("%1@%2:%3").arg(pixels, 0, 'g', 17).arg(dpi).arg(text);
  QMutexLocker lock(&mutex);
  if (auto it = fonts.constFind(key); it != fonts.constEnd()) return *it;
  CountFont entry;
  entry.font = pixelFont(QStringLiteral("Roboto"), pixels, 700, device);
  const QFontMetricsF metrics(entry.font, device);
  entry.width = metrics.horizontalAdvance(text);
  entry.height = metrics.height();
  entry.ascent = metrics.ascent();
  if (fonts.size() >= 64) fonts.clear();  // sizes of a window resized a while ago
  fonts.insert(key, entry);
  return entry;
}

// The boards of the current size and the one before, the least recently used dropped first: a
// window resized through many sizes keeps no board of the sizes it has passed, which at pixel ratio
// 2 cost megabytes each.
constexpr int kKeptBoards = 2;
QMutex staticMutex;
QCache<QString, QImage>& staticCache() {
  static QCache<QString, QImage> images(kKeptBoards);
  return images;
}

}  // namespace

LudoBoardPainter::LudoBoardPainter(Inputs inputs) : _inputs(std::move(inputs)) {}

double LudoBoardPainter::overhang(double cell) {
  // The nearest a token's centre comes to the edge: the middle of an edge cell, less the lean of
  // the fourth token of a stack.
  const double nearest =
      OriginalBoardGeometry::visualPoint(QPointF(0.5, 0.5)).x() * cell - 0.3 * cell;
  return std::max(0.0, markReach(cell) - nearest);
}

bool LudoBoardPainter::shouldRepaint(const LudoBoardPainter& old) const {
  const Inputs& a = _inputs;
  const Inputs& b = old._inputs;
  return a.selection != b.selection || a.quarterTurns != b.quarterTurns ||
         a.hopOffset != b.hopOffset || a.hopSeat != b.hopSeat || a.hopToken != b.hopToken ||
         a.data != b.data || a.aurora != b.aurora || a.classic != b.classic ||
         a.turnKey != b.turnKey || a.selectable != b.selectable;
}

double LudoBoardPainter::_selectionValue() const {
  if (_inputs.selection == nullptr) return 0;
  const QVariant v = _inputs.selection->currentValue();
  return v.isValid() ? v.toDouble() : 0;
}

QTransform LudoBoardPainter::_turn(QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  return QTransform()
      .translate(w / 2, h / 2)
      .rotate(_inputs.quarterTurns * 90.0)
      .translate(-w / 2, -h / 2);
}

void LudoBoardPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(_turn(size), true);
  const double cell = w / 15;
  _drawStaticLayers(painter, w, h, cell);
  _drawPieces(painter, cell);
  _drawHop(painter, cell);
  _drawBoardBorder(painter, w, h);
  painter.restore();
}

void LudoBoardPainter::paintHop(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  const double cell = w / 15;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(_turn(size), true);
  // The border lies over every token, and its antialiased edge blends with what is below it.
  // Along it the layer holds the whole board, opaque there, so a token passing under the border
  // blends with it once, as on the board painted whole.
  painter.save();
  constexpr double kStrip = 2;  // the border's width, to whole pixels at every pixel ratio
  QPainterPath strip;
  strip.addRect(QRectF(0, 0, w, h));
  strip.addRect(QRectF(kStrip, kStrip, w - 2 * kStrip, h - 2 * kStrip));
  painter.setClipPath(strip, Qt::IntersectClip);
  _drawStaticLayers(painter, w, h, cell);
  _drawPieces(painter, cell);
  painter.restore();
  _drawHop(painter, cell);
  _drawBoardBorder(painter, w, h);
  painter.restore();
}

void LudoBoardPainter::_drawHop(QPainter& painter, double cell) const {
  if (!_inputs.hopOffset || !_inputs.hopSeat) return;
  const QPointF p =
      onDevicePixel(painter, OriginalBoardGeometry::visualPoint(*_inputs.hopOffset) * cell);
  _drawPiece(painter, {seatColor(*_inputs.hopSeat), false, p}, cell);
}

std::optional<QPoint> LudoBoardPainter::hopCentre(QSizeF size, const QTransform& device) const {
  if (!_inputs.hopOffset || !_inputs.hopSeat) return std::nullopt;
  const QPointF centre =
      OriginalBoardGeometry::visualPoint(*_inputs.hopOffset) * (size.width() / 15);
  const QPointF at = (_turn(size) * device).map(centre);
  return QPoint(int(std::round(at.x())), int(std::round(at.y())));
}

double LudoBoardPainter::tokenReach(double cell) {
  // The body's radius and its shadow, a unit below and right of it with a pixel of antialiasing.
  return 0.46 * cell + 3;
}

void LudoBoardPainter::_drawStaticLayers(QPainter& painter, double w, double h, double cell) const {
  // The board's layers stay inside its rounded square; only the tokens may reach past it. The
  // ground is that square, and only the yards come near its rounded corners: they are clipped to
  // it only at sizes where they would reach past it, as a clip costs every fill under it.
  auto drawBelowStars = [&](QPainter& p) {
    _drawGround(p, w, h);
    p.save();
    if (!yardsClearOfCorners(cell, canvas::transformScale(p.deviceTransform()))) {
      p.setClipPath(roundedSquare(w, h), Qt::IntersectClip);
    }
    _drawYards(p, cell);
    p.restore();
    _drawGlassCells(p, cell);
    _drawCenter(p, cell);
    _drawStartArrows(p, cell);
  };
  // The cache holds device pixels. It serves painters that, the board's own quarter turn undone,
  // only scale the board evenly and move it by whole device pixels; anything else is drawn
  // afresh. At a new size the layers are drawn once, as they are shown. A new orientation turns
  // the pixels of another orientation at that size instead, in the memory they already hold. The
  // classic ruleset's stars are small pictures of their own over the same board, so a new
  // ruleset draws nothing but them.
  const QPointF mid(w / 2, h / 2);
  const int turns = ((_inputs.quarterTurns % 4) + 4) % 4;
  auto turnAboutMiddle = [&](int quarters) {
    return QTransform::fromTranslate(-mid.x(), -mid.y()) * QTransform().rotate(quarters * 90.0) *
           QTransform::fromTranslate(mid.x(), mid.y());
  };
  const QTransform t = painter.deviceTransform();
  const QTransform unturned = turnAboutMiddle(turns).inverted() * t;
  const QRectF device = t.mapRect(QRectF(0, 0, w, h));
  auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
  const bool even = unturned.type() <= QTransform::TxScale && unturned.m11() > 0 &&
                    std::abs(unturned.m11() - unturned.m22()) < 1e-9;
  if (!even || device.isEmpty() || !whole(device.left()) || !whole(device.top()) ||
      !whole(device.width()) || !whole(device.height())) {
    painter.save();
    drawBelowStars(painter);
    if (_inputs.classic) _drawSafeSquareStars(painter, cell, false);
    painter.restore();
    return;
  }
  const bool square = std::abs(w - h) < 1e-9;
  const double dpr = canvas::devicePixelRatio(painter);
  const QTransform toImage = t * QTransform::fromTranslate(-device.left(), -device.top());
  const QString size =
      QStringLiteral("%1x%2@%3@%4").arg(w).arg(h).arg(unturned.m11(), 0, 'g', 17).arg(dpr);
  auto keyFor = [&](int quarters) { return size + QStringLiteral(":%1").arg(quarters); };
  const QString key = keyFor(turns);
  QImage image;
  {
    QMutexLocker lock(&staticMutex);
    if (const QImage* hit = staticCache().object(key)) image = *hit;
  }
  for (int other = 1; image.isNull() && other < 4; ++other) {
    if (other % 2 == 1 && !square) continue;
    // The other orientation leaves the cache: a turn back is as cheap as this one.
    std::unique_ptr<QImage> turned;
    {
      QMutexLocker lock(&staticMutex);
      turned.reset(staticCache().take(keyFor((turns + other) % 4)));
    }
    if (!turned) continue;
    // Fresh memory of this size costs as much to fault in as the turn itself: unless a copy of
    // the pixels is still in use elsewhere, they are turned where they are.
    if (!canvas::turnSquareInPlace(*turned, -other)) {
      *turned = turned->transformed(QTransform().rotate(-other * 90.0));
    }
    image = *turned;
    image.setDevicePixelRatio(dpr);
  }
  if (image.isNull()) {
    image = QImage(int(std::round(device.width())), int(std::round(device.height())),
                   QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);  // the transform already holds the ratio
    canvas::renderOnPool([&] {
      image.fill(Qt::transparent);
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.setTransform(toImage);
      drawBelowStars(p);
    });
    image.setDevicePixelRatio(dpr);
  }
  {
    QMutexLocker lock(&staticMutex);
    if (!staticCache().contains(key)) {
      staticCache().insert(key, new QImage(image));
    }
  }
  canvas::drawDeviceImage(painter, device.topLeft().toPoint(), image);
  if (_inputs.classic) _drawSafeSquareStars(painter, cell, true);
}

void LudoBoardPainter::keepLatestBoard() {
  QMutexLocker lock(&staticMutex);
  staticCache().setMaxCost(1);
  staticCache().setMaxCost(kKeptBoards);
}

void LudoBoardPainter::clearCache() {
  QMutexLocker lock(&staticMutex);
  staticCache().clear();
}

int LudoBoardPainter::cachedBoards() {
  QMutexLocker lock(&staticMutex);
  return int(staticCache().count());
}

void LudoBoardPainter::_drawGround(QPainter& painter, double w, double h) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBoardGround);
  painter.drawRoundedRect(QRectF(0, 0, w, h), kBoardRadius, kBoardRadius);
  painter.restore();
}

void LudoBoardPainter::_drawYards(QPainter& painter, double cell) const {
  constexpr std::array<int, 4> kSeats{0, 1, 3, 2};  // in the order of kYardCells
  for (size_t i = 0; i < kYardCells.size(); ++i) {
    _drawQuadrant(painter, cell, kYardCells[i].x(), kYardCells[i].y(), seatColor(kSeats[i]));
  }
}

void LudoBoardPainter::_drawQuadrant(QPainter& painter, double cell, int qx, int qy,
                                     const QColor& c) const {
  painter.save();
  const QRectF outer = yardOuter(qx, qy, cell);
  QPainterPath outerPath;
  outerPath.addRoundedRect(outer, kYardRadius * cell, kYardRadius * cell);
  QLinearGradient outerFill = gradientOver(outer);
  outerFill.setColorAt(0, lerpColor(c, kWhite, 0.18));
  outerFill.setColorAt(0.48, c);
  outerFill.setColorAt(1, lerpColor(c, argb(0xFF12243C), 0.3));
  painter.fillPath(outerPath, outerFill);
  painter.strokePath(outerPath, pen(withAlpha(kWhite, 0.65), kYardBorder * cell));

  const double n = 0.62 * cell;
  const QRectF inner = outer.adjusted(n, n, -n, -n);
  QPainterPath innerPath;
  innerPath.addRoundedRect(inner, 0.38 * cell, 0.38 * cell);
  QLinearGradient innerFill = gradientOver(inner);
  innerFill.setColorAt(0, lerpColor(c, kBlack, 0.28));
  innerFill.setColorAt(0.5, withAlpha(c, 0.6));
  innerFill.setColorAt(1, lerpColor(c, kWhite, 0.32));
  painter.fillPath(innerPath, innerFill);
  painter.strokePath(innerPath, pen(withAlpha(kWhite, 0.48), 0.045 * cell));

  // The sheen is the triangle from the yard's top-left corner, cut by the yard's rounded outline:
  // the outline's part on the corner's side of the triangle's long edge. Built as one shape, it
  // costs no clip.
  const QPointF from(outer.right(), outer.top());
  const QPointF to(outer.left(), 0.45 * outer.top() + 0.55 * outer.bottom());
  painter.fillPath(
      cutByLine(roundedRectOutline(outer, kYardRadius * cell), from, to, outer.topLeft()),
      withAlpha(kWhite, 0.13));

  for (int dx : {2, 4}) {
    for (int dy : {2, 4}) {
      const QPointF p = OriginalBoardGeometry::visualPoint(QPointF(qx + dx, qy + dy)) * cell;
      const double half = 0.53 * cell;
      const QRectF square(p.x() - half, p.y() - half, 2 * half, 2 * half);
      QLinearGradient hole = gradientOver(square);
      hole.setColorAt(0, withAlpha(kBlack, 0.38));
      hole.setColorAt(1, withAlpha(kWhite, 0.5));
      painter.fillPath(disc(p, 0.53 * cell), hole);
      painter.fillPath(disc(p + QPointF(0.035 * cell, 0.045 * cell), 0.43 * cell),
                       withAlpha(c, 0.65));
      const double k = 0.015 * cell;
      const QRectF rimBox = square.adjusted(k, k, -k, -k);
      QPainterPath rim;
      // Qt counts degrees anticlockwise on screen; the rim runs clockwise from 0.15 rad.
      const double start = -0.15 * 180 / kPi;
      rim.arcMoveTo(rimBox, start);
      rim.arcTo(rimBox, start, -180);
      painter.strokePath(rim, pen(withAlpha(kWhite, 0.72), 0.04 * cell));
    }
  }
  painter.restore();
}

void LudoBoardPainter::_glassCell(QPainter& painter, const QRectF& r, const QColor& c) const {
  const double u = r.width();
  painter.fillRect(r, argb(0xFFCADCE9));
  const double inset = 0.065 * u;
  const QRectF g = r.adjusted(inset, inset, -inset, -inset);
  QPainterPath glass;
  glass.addRoundedRect(g, 0.15 * u, 0.15 * u);
  QLinearGradient fill = gradientOver(g);
  fill.setColorAt(0, lerpColor(c, argb(0xFF294361), 0.28));
  fill.setColorAt(0.28, lerpColor(c, kWhite, 0.16));
  fill.setColorAt(1, lerpColor(c, kWhite, 0.5));
  painter.fillPath(glass, fill);
  painter.strokePath(glass, pen(withAlpha(argb(0xFF526E8A), 0.34), 0.035 * u));
  QPainterPath highlight;
  highlight.moveTo(g.left() + 0.1 * u, g.bottom());
  highlight.lineTo(g.right() - 0.1 * u, g.bottom());
  highlight.quadTo(g.right(), g.bottom(), g.right(), g.bottom() - 0.1 * u);
  highlight.lineTo(g.right(), g.top() + 0.1 * u);
  painter.strokePath(highlight, pen(withAlpha(kWhite, 0.9), 0.05 * u));
}

void LudoBoardPainter::_drawGlassCells(QPainter& painter, double cell) const {
  forEachGlassCell(cell, [&](const QRectF& r, const QColor& c) { _glassCell(painter, r, c); });
}

void LudoBoardPainter::_drawCenter(QPainter& painter, double cell) const {
  const QPointF centre(7.5 * cell, 7.5 * cell);
  const double half = 1.7 * cell;
  _drawCenterTriangle(painter, seatColor(0), 2, centre, half);
  _drawCenterTriangle(painter, seatColor(1), 3, centre, half);
  _drawCenterTriangle(painter, seatColor(2), 0, centre, half);
  _drawCenterTriangle(painter, seatColor(3), 1, centre, half);
  painter.fillPath(disc(centre, 0.4 * cell), kWhite);
}

void LudoBoardPainter::_drawCenterTriangle(QPainter& painter, const QColor& c, int side,
                                           QPointF centre, double half) const {
  const double l = centre.x() - half, r = centre.x() + half;
  const double t = centre.y() - half, b = centre.y() + half;
  QPainterPath path(centre);
  switch (side) {
    case 2:
      path.lineTo(l, t);
      path.lineTo(l, b);
      break;
    case 3:
      path.lineTo(l, t);
      path.lineTo(r, t);
      break;
    case 0:
      path.lineTo(r, t);
      path.lineTo(r, b);
      break;
    default:
      path.lineTo(l, b);
      path.lineTo(r, b);
      break;
  }
  path.closeSubpath();
  painter.fillPath(path, c);
  painter.strokePath(path, pen(withAlpha(kWhite, 0.2), 1));
}

void LudoBoardPainter::_drawStartArrows(QPainter& painter, double cell) const {
  const auto& path = OriginalBoardGeometry::pathCoordinates();
  const double f = 0.15 * cell;
  for (int seat = 0; seat < 4; ++seat) {
    const auto start = path[13 * seat];
    const QPointF p = warpedCentre(start.x, start.y, cell);
    QPainterPath arrow;
    switch (seat) {
      case 0:
        arrow.moveTo(p.x() + f, p.y());
        arrow.lineTo(p.x() - f, p.y() - f);
        arrow.lineTo(p.x() - f, p.y() + f);
        break;
      case 1:
        arrow.moveTo(p.x(), p.y() + f);
        arrow.lineTo(p.x() - f, p.y() - f);
        arrow.lineTo(p.x() + f, p.y() - f);
        break;
      case 2:
        arrow.moveTo(p.x() - f, p.y());
        arrow.lineTo(p.x() + f, p.y() - f);
        arrow.lineTo(p.x() + f, p.y() + f);
        break;
      default:
        arrow.moveTo(p.x(), p.y() - f);
        arrow.lineTo(p.x() - f, p.y() + f);
        arrow.lineTo(p.x() + f, p.y() + f);
        break;
    }
    arrow.closeSubpath();
    painter.fillPath(arrow, seatColor(seat));
  }
}

void LudoBoardPainter::_drawSafeSquareStars(QPainter& painter, double cell, bool sprites) const {
  const auto& path = OriginalBoardGeometry::pathCoordinates();
  std::vector<canvas::SpriteCache::Sprite> stars;
  for (int index : kSafeCells) {
    const QColor c = safeCellColor(index);
    const QPointF centre = onDevicePixel(painter, warpedCentre(path[index].x, path[index].y, cell));
    const double radius = 0.3 * cell;
    if (!sprites) {
      _drawStar(painter, c, centre, radius);
      continue;
    }
    QByteArray key("star");
    key += QByteArray::number(c.rgba(), 16) + QByteArray::number(cell, 'g', 10);
    const double reach = radius + 1;
    stars.push_back({QRectF(-reach, -reach, 2 * reach, 2 * reach), key,
                     [this, c, radius](QPainter& p) { _drawStar(p, c, QPointF(), radius); },
                     centre});
  }
  canvas::SpriteCache::prepare(painter, stars);
  for (const canvas::SpriteCache::Sprite& star : stars) canvas::SpriteCache::draw(painter, star);
}

void LudoBoardPainter::_drawStar(QPainter& painter, const QColor& c, QPointF centre,
                                 double radius) const {
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const double angle = i * kPi / 5 - kPi / 2;
    const double d = i % 2 == 0 ? radius : 0.4 * radius;
    const QPointF p(centre.x() + d * std::cos(angle), centre.y() + d * std::sin(angle));
    if (i == 0) {
      star.moveTo(p);
    } else {
      star.lineTo(p);
    }
  }
  star.closeSubpath();
  painter.fillPath(star, withAlpha(c, 0.7));
}

bool LudoBoardPainter::_isSelectable(int token) const {
  if (!_inputs.selectable) return false;
  return std::find(_inputs.selectable->begin(), _inputs.selectable->end(), token) !=
         _inputs.selectable->end();
}

void LudoBoardPainter::_drawPieces(QPainter& painter, double cell) const {
  if (!_inputs.data) return;
  struct Stack {
    int position;
    QString key;
    std::vector<int> tokens;
  };
  std::vector<Piece> pieces;  // in the order they are drawn
  std::vector<Stack> stacks;  // in order of creation
  for (const BoardPieces::Seat& seat : _inputs.data->players) {
    const int seatIndex = boardKeyIndex(seat.key);
    for (int j = 0; j < 4; ++j) {
      const BoardPieces::Piece& piece = seat.pieces[j];
      if (piece.isFinished) continue;
      if (_inputs.hopSeat && seatIndex == *_inputs.hopSeat && _inputs.hopToken &&
          j == *_inputs.hopToken) {
        continue;
      }
      if (piece.isHome) {
        const QPointF xy = OriginalBoardGeometry::getPieceCoordinates(seat.key, piece.position, j);
        const bool playable = seat.key == _inputs.turnKey && _isSelectable(j);
        pieces.push_back({seatColor(seatIndex), playable, warpedCentre(xy.x(), xy.y(), cell)});
        continue;
      }
      auto it = std::find_if(stacks.begin(), stacks.end(), [&](const Stack& s) {
        return s.position == piece.position && s.key == seat.key;
      });
      if (it == stacks.end()) {
        stacks.push_back({piece.position, seat.key, {j}});
      } else {
        it->tokens.push_back(j);
      }
    }
  }
  for (const Stack& stack : stacks) {
    const QPointF xy =
        OriginalBoardGeometry::getPieceCoordinates(stack.key, stack.position, stack.tokens.front());
    const QPointF p = warpedCentre(xy.x(), xy.y(), cell);
    const QColor c = seatColor(boardKeyIndex(stack.key));
    bool playable = false;
    if (stack.key == _inputs.turnKey) {
      for (int token : stack.tokens) playable = playable || _isSelectable(token);
    }
    const int n = int(stack.tokens.size());
    if (n == 1) {
      pieces.push_back({c, playable, p});
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const double lean = -0.1 * i * cell;
      const bool top = i == n - 1;
      pieces.push_back(
          {c, playable, p + QPointF(lean, lean), top ? std::optional<int>(n) : std::nullopt, top});
    }
  }
  for (Piece& piece : pieces) piece.centre = onDevicePixel(painter, piece.centre);
  // The sprites a new size or turn lacks are painted together before any is drawn.
  std::vector<canvas::SpriteCache::Sprite> sprites;
  sprites.reserve(pieces.size());
  for (const Piece& piece : pieces) {
    sprites.push_back(_pieceSprite(piece, cell));
    if (piece.count && *piece.count >= 2) {
      sprites.push_back(_countSprite(piece, cell, painter.device()));
    }
  }
  canvas::SpriteCache::prepare(painter, sprites);
  for (const Piece& piece : pieces) _drawPiece(painter, piece, cell);
}

canvas::SpriteCache::Sprite LudoBoardPainter::_pieceSprite(const Piece& piece, double cell) const {
  const double r = 0.46 * cell;
  const double s = 0.09 * cell;
  const QPointF centre;  // drawn about the origin, moved to the piece's centre
  const QColor c = piece.color;
  const bool playable = piece.playable;
  const bool aurora = _inputs.aurora;
  // The token's still parts are the same picture every frame: drawn once per place and scale.
  const double reach = playable ? markReach(cell) : tokenReach(cell);
  QByteArray key("piece");
  key += QByteArray::number(c.rgba(), 16) + (playable ? "p" : "-") + (aurora ? "a" : "-") +
         QByteArray::number(cell, 'g', 10);
  auto paint = [=](QPainter& p) {
    if (playable) {
      canvas::BlurMask::fillSoftPath(p, disc(centre, r + 4), withAlpha(kWhite, 0.65), 6);
      p.strokePath(disc(centre, r + s), pen(argb(0xFFFFEF8A), s));
    }
    p.fillPath(disc(centre + QPointF(1, 2), r), withAlpha(kBlack, 0.3));
    QRadialGradient body(centre, r);
    body.setColorAt(0, aurora ? lerpColor(c, kWhite, 0.75) : withAlpha(c, 0.9));
    body.setColorAt(0.5, c);
    body.setColorAt(1, withAlpha(c, 0.7));
    p.fillPath(disc(centre, r), body);
    p.fillPath(disc(centre - QPointF(0.2 * r, 0.2 * r), 0.35 * r), withAlpha(kWhite, 0.4));
    p.strokePath(disc(centre, r), pen(withAlpha(kWhite, 0.95), 1.5));
    p.strokePath(disc(centre, 0.68 * r), pen(withAlpha(kWhite, 0.85), 1.1));
  };
  return {QRectF(-reach, -reach, 2 * reach, 2 * reach), key, paint, piece.centre};
}

void LudoBoardPainter::_drawPiece(QPainter& painter, const Piece& piece, double cell) const {
  const double x = piece.centre.x(), y = piece.centre.y();
  const double r = 0.46 * cell;
  const double ringRadius = r + 0.09 * cell;
  canvas::SpriteCache::draw(painter, _pieceSprite(piece, cell));

  if (piece.playable && piece.showPlayableRing) {
    const double d = std::clamp(0.045 * cell, 0.75, 2.0);
    const double edge = std::min({x, y, 15 * cell - x, 15 * cell - y});
    const double orbit = std::max(0.84 * r, std::min(ringRadius, edge - d - 0.6));
    const double v = _selectionValue();
    for (int k = 0; k < 12; ++k) {
      const double angle = k * kPi / 6 + 2 * kPi * v;
      painter.fillPath(disc(QPointF(x + orbit * std::cos(angle), y + orbit * std::sin(angle)), d),
                       kBlack);
    }
  }

  if (piece.count && *piece.count >= 2) {
    canvas::SpriteCache::draw(painter, _countSprite(piece, cell, painter.device()));
  }
}

canvas::SpriteCache::Sprite LudoBoardPainter::_countSprite(const Piece& piece, double cell,
                                                           const QPaintDevice* device) const {
  const QString text = QString::number(piece.count.value_or(0));
  const CountFont font = countFont(0.35 * cell, device, text);
  const int turns = _inputs.quarterTurns;
  // The count stays upright however the board turns: each turn keeps a picture of its own, never
  // another turn's turned.
  QByteArray key("count");
  key += text.toLatin1() + '@' + QByteArray::number(cell, 'g', 10) + '/' +
         QByteArray::number(((turns % 4) + 4) % 4);
  auto paint = [=](QPainter& p) {
    const QPointF origin(-font.width / 2, -font.height / 2 + font.ascent);
    p.save();
    p.rotate(-turns * 90.0);
    QPainterPath glyphs;
    glyphs.addText(origin, font.font, text);
    canvas::BlurMask::fillPath(p, glyphs, withAlpha(kBlack, 0.5), canvas::sigmaForRadius(2));
    p.setFont(font.font);
    p.setPen(kWhite);
    p.drawText(origin, text);
    p.restore();
  };
  // The text's box about the centre with room for its shadow's blur, whichever way it is turned.
  const double reach = std::max(font.width, font.height) / 2 + 3 * canvas::sigmaForRadius(2) + 2;
  return {QRectF(-reach, -reach, 2 * reach, 2 * reach), key, paint, piece.centre};
}

void LudoBoardPainter::_drawBoardBorder(QPainter& painter, double w, double h) const {
  // Only the inner half of the 3 px border lies on the board: stroking that half alone, 1.5 px
  // along a square inset by 0.75 px, covers what the square's clip would leave of the whole.
  // Stroked whole, the border costs a warm frame a third of its time; its four straight sides are
  // plain rectangles instead, and only the rounded corners are stroked. A corner runs on to the
  // first whole device pixel past its arc, where the side takes over without a seam.
  constexpr double kWidth = 1.5, kInset = kWidth / 2, kRadius = kBoardRadius - kInset;
  const QColor colour = argb(0xFFD4F6FF);
  const double scale = canvas::transformScale(painter.deviceTransform());
  const double reach = kInset + kRadius;  // where the arc meets the side
  const double join = scale > 0 ? std::ceil(reach * scale - 1e-6) / scale : reach;
  painter.fillRect(QRectF(join, 0, w - 2 * join, kWidth), colour);
  painter.fillRect(QRectF(join, h - kWidth, w - 2 * join, kWidth), colour);
  painter.fillRect(QRectF(0, join, kWidth, h - 2 * join), colour);
  painter.fillRect(QRectF(w - kWidth, join, kWidth, h - 2 * join), colour);
  const QRectF inner(kInset, kInset, w - kWidth, h - kWidth);
  const double d = 2 * kRadius;
  struct Corner {
    QRectF arc;        // the box of the corner's circle
    double start;      // where the arc starts, in Qt's degrees
    QPointF from, to;  // the corner's ends on the sides, where the rectangles start
  };
  const std::array<Corner, 4> corners{
      Corner{QRectF(inner.left(), inner.top(), d, d), 180, QPointF(kInset, join),
             QPointF(join, kInset)},
      Corner{QRectF(inner.right() - d, inner.top(), d, d), 90, QPointF(w - join, kInset),
             QPointF(w - kInset, join)},
      Corner{QRectF(inner.right() - d, inner.bottom() - d, d, d), 0, QPointF(w - kInset, h - join),
             QPointF(w - join, h - kInset)},
      Corner{QRectF(inner.left(), inner.bottom() - d, d, d), 270, QPointF(join, h - kInset),
             QPointF(kInset, h - join)}};
  QPainterPath arcs;
  for (const Corner& c : corners) {
    arcs.moveTo(c.from);
    arcs.arcTo(c.arc, c.start, -90);
    arcs.lineTo(c.to);
  }
  painter.strokePath(arcs, pen(colour, kWidth));
}

}  // namespace ludo

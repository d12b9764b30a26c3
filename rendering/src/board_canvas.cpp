#include "rendering/board_canvas.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

#include "rendering/board_hop_layer.h"
#include "rendering/canvas/blur_mask.h"
#include "rendering/canvas/device_image.h"
#include "rendering/canvas/release_memory.h"
#include "rendering/canvas/sprite_cache.h"

namespace ludo {

namespace {

// How long a size must hold before the caches let go of the pictures of the sizes a resize
// passed: a drag's steps come far quicker.
constexpr int kAtRestMs = 400;
// What the caches keep at rest: room for the sprites and blurs of the board at its size, not for
// those of every size a resize passed.
constexpr qsizetype kRestingSpriteBytes = 4 * 1024 * 1024;
constexpr qsizetype kRestingBlurBytes = 4 * 1024 * 1024;

// The painter's inputs with nothing left shared with the GUI thread: the pieces and the
// selectable tokens are copied, and the selection animation (a GUI object) is left out, so the
// marching dots stand at their start.
LudoBoardPainter::Inputs detached(const LudoBoardPainter::Inputs& inputs) {
  LudoBoardPainter::Inputs copy = inputs;
  copy.selection = nullptr;
  if (inputs.data) copy.data = std::make_shared<const BoardPieces>(*inputs.data);
  if (inputs.selectable) {
    copy.selectable = std::make_shared<const std::vector<int>>(*inputs.selectable);
  }
  copy.turnKey = QString(inputs.turnKey.constData(), inputs.turnKey.size());
  return copy;
}

}  // namespace

BoardCanvas::BoardCanvas(QQuickItem* parent)
    : canvas::PictureItem(parent), _hopLayer(new BoardHopLayer(this)) {
  setAntialiasing(true);
  _atRest.setSingleShot(true);
  _atRest.setInterval(kAtRestMs);
  connect(&_atRest, &QTimer::timeout, this, [this] {
    _releasePending = false;
    // The pictures of the sizes passed are of no more use; those of this size were drawn last.
    LudoBoardPainter::keepLatestBoard();
    canvas::SpriteCache::shrink(kRestingSpriteBytes);
    canvas::BlurMask::shrinkCache(kRestingBlurBytes);
    canvas::releaseFreedMemoryAtRest();
  });
}

double BoardCanvas::margin(double side) {
  return std::ceil(LudoBoardPainter::overhang(side / 15));
}

void BoardCanvas::setSquare(QPointF origin, double side) {
  const double m = margin(side);
  // A whole number of pixels keeps the board on whole device pixels inside the canvas.
  setPosition(origin - QPointF(m, m));
  setSize(QSizeF(side + 2 * m, side + 2 * m));
  if (side == _side && m == _margin) return;
  // The first size is no resize: nothing was freed yet.
  _releasePending = _side > 0;
  _atRest.stop();
  _side = side;
  _margin = m;
  _placeHop();
  update();
}

void BoardCanvas::setHop(std::shared_ptr<const LudoBoardPainter> painter) {
  _hop = std::move(painter);
  _placeHop();
}

void BoardCanvas::itemChange(ItemChange change, const ItemChangeData& value) {
  canvas::PictureItem::itemChange(change, value);
  if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) _placeHop();
}

void BoardCanvas::_placeHop() {
  const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // The board as paint() places it: moved in by the margin, in device pixels of the canvas.
  const QTransform board =
      QTransform::fromTranslate(_margin, _margin) * QTransform::fromScale(dpr, dpr);
  _hopLayer->show(_hop, _side, board, dpr);
}

void BoardCanvas::setPainter(std::shared_ptr<const LudoBoardPainter> painter) {
  const bool repaint = !_painter || !painter || painter->shouldRepaint(*_painter);
  _painter = std::move(painter);
  if (repaint) update();
}

void BoardCanvas::_drawExact(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(_margin, _margin);
  _painter->paint(painter, QSizeF(_side, _side));
  painter.restore();
}

void BoardCanvas::paint(QPainter* painter) {
  _showedStandIn = false;
  if (!_painter || _side <= 0) return;
  const double dpr = canvas::devicePixelRatio(*painter);
  _lastDpr = dpr;
  // The stand-in shows the same board only: after a move, a new turn or a hop step the board is
  // drawn exactly, stand-in or not.
  const bool sameBoard = !_standIn.image.isNull() && !_painter->shouldRepaint(*_standIn.painter);
  if (!_readyAt(dpr) && sameBoard) {
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaled about the board square, which then lies exactly where the board will.
    const double k = _side / _standIn.side;
    const double reach = (_standIn.side + 2 * _standIn.margin) * k;
    const double at = _margin - _standIn.margin * k;
    const double pixels = (_standIn.side + 2 * _standIn.margin) * _standIn.dpr;
    painter->drawImage(QRectF(at, at, reach, reach), _standIn.image, QRectF(0, 0, pixels, pixels));
    painter->restore();
    _showedStandIn = true;
    _startExact(dpr);
    return;
  }
  _drawExact(*painter);
  // Drawn here, the caches now hold this size.
  _readySide = _side;
  _readyDpr = dpr;
  if (_releasePending && !_atRest.isActive()) _atRest.start();
  // Keep a stand-in of the board as it is now for the next resize; at a size drawn before this
  // costs the pool thread a frame from the caches. A walk makes a new painter every step and
  // lasts a moment: the board after it is kept instead.
  const bool stale = !sameBoard || _standIn.side != _side || _standIn.dpr != dpr;
  if (stale && !_painter->inputs().hopSeat) _startExact(dpr);
}

void BoardCanvas::_startExact(double dpr) {
  // One job at a time: a resize asks for a new size every frame, and only the last one counts.
  // When the job in flight ends, the next frame asks again for the size then current.
  if (_jobRunning) return;
  _jobRunning = true;
  const LudoBoardPainter::Inputs inputs = detached(_painter->inputs());
  const double side = _side;
  const double m = _margin;
  const QSize pixels(int(std::ceil((side + 2 * m) * dpr)), int(std::ceil((side + 2 * m) * dpr)));
  QPointer<BoardCanvas> self(this);
  std::shared_ptr<const LudoBoardPainter> shown = _painter;
  // The job holds its own copies only; the canvas may be gone by the time it ends, which the
  // pointer checked back on the GUI thread tells.
  QThreadPool::globalInstance()->start([self, shown, inputs, side, m, dpr, pixels]() mutable {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
      QPainter p(&image);
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(m, m);
      LudoBoardPainter(std::move(inputs)).paint(p, QSizeF(side, side));
    }
    Exact exact{std::move(image), side, m, dpr, std::move(shown)};
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, exact = std::move(exact)]() mutable {
          if (self) self->_exactDone(std::move(exact));
        },
        Qt::QueuedConnection);
  });
}

void BoardCanvas::_exactDone(Exact exact) {
  _jobRunning = false;
  const bool wasReady = _readyAt(_lastDpr);
  // An exact board of the current state stands in better than an older one, even at a size
  // no longer current; it is never taken for the exact board at another size.
  const bool current = exact.side == _side && exact.dpr == _lastDpr;
  // A picture the size of the board goes here: the stand-in replaced, or this one if it came
  // too late. After a resize or a walk, the last of these is let go once the board is still.
  const bool letGo = exact.painter != _painter || !_standIn.image.isNull();
  if (exact.painter == _painter) _standIn = std::move(exact);
  if (current) {
    _readySide = _side;
    _readyDpr = _lastDpr;
  }
  // Either the exact board can be drawn now, or the size moved on and wants a job of its own.
  if (!wasReady) update();
  if (letGo) canvas::releaseFreedMemoryAtRest();
}

}  // namespace ludo

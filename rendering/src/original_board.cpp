/*
 * Shows a Ludo match as a square centred in the item and turns clicks and touches into token
 * choices. A setter whose value changed stores it, runs _build and then emits its signal; _build
 * derives the selectable tokens, piece data, painters, labels and selection animation anew from
 * the stored state. Painting is split in two: a board layer without the hopping token, and a hop
 * layer copied from the board painter's inputs, so the board painter must be set first. A resize
 * only repeats the layout, and taps are measured against the tokens as they appear on the turned
 * board.
 */
#include "rendering/original_board.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

#include "rendering/accessibility.h"
#include "rendering/argb.h"
#include "rendering/board_canvas.h"
#include "rendering/box_shadow_item.h"
#include "rendering/easing.h"
#include "rendering/ludo_board_painter.h"
#include "rendering/original_board_geometry.h"
#include "rendering/player_progress.h"
#include "rendering/progress_label.h"
#include "rendering/token_hop_point.h"

namespace ludo {

namespace {

constexpr int kSelectionMs = 2400;
constexpr int kHopMs = 150;
const QString kBoardLabel = QStringLiteral("Ludo board. Select a highlighted token to move.");

}  // namespace

OriginalBoard::OriginalBoard(QQuickItem* parent)
    : QQuickItem(parent), _shadow(new BoxShadowItem(this)), _canvas(new BoardCanvas(this)) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptTouchEvents(true);
  // A negative z stacks the shadow beneath siblings left at the default z of 0.
  _shadow->setZ(-1);
  _hopTween.setDuration(kHopMs);
  _hopTween.setEasingCurve(easeInOut());
  _hopTween.setStartValue(QPointF(0, 0));
  _hopTween.setEndValue(QPointF(0, 0));
  // A tick replaces only the hop layer; the board painter stays as it is while the token slides.
  connect(&_hopTween, &QVariantAnimation::valueChanged, this, [this] { _slideHop(); });
  // Made from C++ straight into a parent, the board sees no scene change of its own.
  if (parent != nullptr) setAccessible(this, QAccessible::Graphic, kBoardLabel);
}

OriginalBoard::~OriginalBoard() = default;

// The early return compares pointers, so a new object with equal contents still triggers a
// rebuild.
void OriginalBoard::setState(MatchStatePtr state) {
  if (state == _state) return;
  _state = std::move(state);
  _build();
  emit stateChanged();
}

void OriginalBoard::setMovableTokens(const QList<int>& tokens) {
  // Not QList's ==: Qt 6.4 hands memcmp a null pointer when one of two empty lists never held
  // storage, which the sanitizer build stops on.
  if (std::equal(tokens.begin(), tokens.end(), _movable.begin(), _movable.end())) return;
  _movable = tokens;
  _build();
  emit movableTokensChanged();
}

void OriginalBoard::setSkin(const QString& skin) {
  if (skin == _skin) return;
  _skin = skin;
  _build();
  emit skinChanged();
}

void OriginalBoard::setHop(TokenHopPtr hop) {
  if (hop == _hop) return;
  _hop = std::move(hop);
  // Identity decides: every new hop object slides afresh, even between the same two cells.
  _hopTween.stop();
  const QPointF begin = _hop ? point(*_hop, _hop->from) : QPointF(0, 0);
  const QPointF end = _hop ? point(*_hop, _hop->to) : QPointF(0, 0);
  _hopTween.setStartValue(begin);
  _hopTween.setEndValue(end);
  // Rewinds before _build, because _build reaches _slideHop, which reads the tween's current value
  // and must find the start of the new slide.
  _hopTween.setCurrentTime(0);
  _build();
  if (_hop) _hopTween.start();
  emit hopChanged();
}

void OriginalBoard::setAcceptsTokens(bool accepts) {
  if (accepts == _acceptsTokens) return;
  _acceptsTokens = accepts;
  _build();
  emit acceptsTokensChanged();
}

void OriginalBoard::setReduceMotion(bool reduce) {
  if (reduce == _reduceMotion) return;
  _reduceMotion = reduce;
  _build();
  emit reduceMotionChanged();
}

QList<int> OriginalBoard::selectableTokens() const {
  // Null until the first _build, which any changed setter triggers.
  if (!_selectable) return {};
  return QList<int>(_selectable->begin(), _selectable->end());
}

bool OriginalBoard::selectionRunning() const {
  return _selection && _selection->state() == QAbstractAnimation::Running;
}

// The shorter dimension, never below zero. An item of 400 by 300 gives a side of 300 and an origin
// of (50, 0).
double OriginalBoard::side() const {
  return std::max(0.0, std::min(width(), height()));
}

QPointF OriginalBoard::squareOrigin() const {
  return {(width() - side()) / 2, (height() - side()) / 2};
}

const LudoBoardPainter* OriginalBoard::currentPainter() const {
  return _canvas->boardPainter();
}

const LudoBoardPainter* OriginalBoard::hopPainter() const {
  return _canvas->hopPainter();
}

std::vector<ProgressLabel*> OriginalBoard::progressLabels() const {
  std::vector<ProgressLabel*> labels;
  for (const auto& label : _labels) {
    if (label) labels.push_back(label);
  }
  return labels;
}

// Order matters here: the selectable list, pieces and orientation must be ready before _paintHop
// hands them to the painter, and the labels need the orientation too. Without a state, everything
// derived is emptied, but built is still emitted.
void OriginalBoard::_build() {
  if (!_state) {
    _selectable = std::make_shared<std::vector<int>>();
    _pieces.reset();
    _canvas->setPainter(nullptr);
    _canvas->setHop(nullptr);
    _shadow->setCover(QRectF());
    for (auto& label : _labels) delete label;
    _labels.clear();
    _syncSelection();
    emit built();
    return;
  }
  const MatchState& state = *_state;
  _orientation = BoardOrientation(state);
  const int turn = state.turn();
  // A fresh list is made on each build instead of editing the shared one, so a painter holding the
  // previous list sees no change.
  auto selectable = std::make_shared<std::vector<int>>();
  // Tokens can be picked only while the board accepts them, the seat to move is not a bot, and no
  // ranks have been recorded.
  if (_acceptsTokens && !state.bots()[turn] && state.ranks().empty()) {
    selectable->assign(_movable.begin(), _movable.end());
  }
  _selectable = std::move(selectable);

  auto pieces = std::make_shared<BoardPieces>();
  for (int seat : state.active()) {
    BoardPieces::Seat entry{QLatin1String(boardKeys[seat]), {}};
    for (int i = 0; i < 4; ++i) {
      const int v = state.tokens()[seat][i];
      // The two flags mark values outside 0 to 55: -1 sets the first, 56 sets the second, and 55
      // sets neither.
      entry.pieces[i] = {OriginalBoardGeometry::position(seat, v), v<0, v> 55};
    }
    pieces->players.push_back(entry);
  }
  _pieces = std::move(pieces);
  _paintHop();
  _layoutLabels();
  _syncSelection();
  emit built();
}

void OriginalBoard::_paintHop() {
  if (!_state) return;
  LudoBoardPainter::Inputs in;
  in.data = _pieces;
  in.turnKey = QLatin1String(boardKeys[_state->turn()]);
  in.selectable = _selectable;
  in.selection = _selection;
  in.classic = _state->rules() == Ruleset::classic;
  in.aurora = _skin == QLatin1String("aurora");
  in.quarterTurns = _orientation.quarterTurns();
  if (_hop) {
    in.hopSeat = _hop->seat;
    in.hopToken = _hop->token;
  }
  // The board leaves the hopping token out; the layer above it shows the token where it slides.
  _canvas->setPainter(std::make_shared<LudoBoardPainter>(std::move(in)));
  // The hop layer copies the board painter's inputs, so it has to be refreshed after that painter
  // is replaced.
  _slideHop();
}

void OriginalBoard::_slideHop() {
  const LudoBoardPainter* board = _canvas->boardPainter();
  if (!_hop || board == nullptr) {
    _canvas->setHop(nullptr);
    return;
  }
  LudoBoardPainter::Inputs in = board->inputs();
  // Only this copy receives an offset; the board's own inputs carry just the hopping seat and
  // token.
  in.hopOffset = _hopTween.currentValue().toPointF();
  _canvas->setHop(std::make_shared<LudoBoardPainter>(std::move(in)));
}

void OriginalBoard::_layoutLabels() {
  const double s = side();
  const QPointF origin = squareOrigin();
  constexpr double kCorner = 12;
  const QRectF square(origin, QSizeF(s, s));
  _shadow->setBox(square, {argb(0x73000000), QPointF(0, 6), 16, 0, kCorner});
  // The board is opaque inside its rounded square, whole from a corner's radius in.
  _shadow->setCover(_state ? square.adjusted(kCorner, kCorner, -kCorner, -kCorner) : QRectF());
  _canvas->setSquare(origin, s);
  if (!_state) return;
  const std::vector<int>& active = _state->active();
  // Labels are reused by index, so one may pass to another seat; the loop below therefore resets
  // position, size, name and text each time.
  while (_labels.size() > active.size()) {
    delete _labels.back();
    _labels.pop_back();
  }
  while (_labels.size() < active.size()) _labels.emplace_back(new ProgressLabel(this));
  const double cell = s / 15;
  // A side of 320 gives 10; 200 would give 6.25 and is raised to 9, and 400 would give 12.5 and is
  // cut to 11.
  const double fontSize = std::clamp(s / 32, 9.0, 11.0);
  for (size_t i = 0; i < active.size(); ++i) {
    const int seat = active[i];
    ProgressLabel* label = _labels[i];
    const int corner = _orientation.cornerOfSeat(seat);
    // Corners 0 to 3 map to (3, 0.34), (12, 0.34), (12, 14.66) and (3, 14.66) on the 15-cell grid.
    const QPointF grid(corner == 0 || corner == 3 ? 3.0 : 12.0,
                       corner == 0 || corner == 1 ? 0.34 : 14.66);
    const QPointF anchor = OriginalBoardGeometry::visualPoint(grid) * cell;
    // The offsets are half the label's width and height, which centres it on the anchor.
    label->setPosition(origin + QPointF(anchor.x() - 0.145 * s, anchor.y() - 0.017 * s));
    label->setSize(QSizeF(0.29 * s, 0.034 * s));
    // Rounded down, so a fraction of 0.996 reads 99 and not 100.
    const int pct = int(std::floor(100 * playerProgress(*_state, seat, _hop.get())));
    const QString name =
        QString::fromUtf8(kColorNames[seat].data(), qsizetype(kColorNames[seat].size()));
    label->setObjectName(QStringLiteral("board-progress-%1").arg(seat));
    label->setContent(QStringLiteral("%1 - %2%").arg(name).arg(pct), fontSize);
    setAccessible(label, QAccessible::StaticText,
                  QStringLiteral("%1 progress %2 percent").arg(name).arg(pct));
  }
}

bool OriginalBoard::_selectionWanted() const {
  if (_reduceMotion || !_acceptsTokens || !_state) return false;
  // Animations tick only while the board is shown.
  if (!isVisible() || window() == nullptr) return false;
  // Repeats the turn conditions of _build and also needs a movable token, so the animation does
  // not run with nothing to pick.
  return !_state->bots()[_state->turn()] && _state->ranks().empty() && !_movable.isEmpty();
}

// Creates the animation on first need and afterwards only starts or stops it, which keeps its loop
// position. The signal is sent only if the running state differs from that on entry.
void OriginalBoard::_syncSelection() {
  const bool wasRunning = selectionRunning();
  if (_selectionWanted()) {
    if (_selection == nullptr) {
      _selection = new QVariantAnimation(this);
      _selection->setStartValue(0.0);
      _selection->setEndValue(1.0);
      _selection->setDuration(kSelectionMs);
      _selection->setLoopCount(-1);
      // The painter holds the animation itself, so a tick needs a repaint but no new painter.
      connect(_selection, &QVariantAnimation::valueChanged, _canvas, [this] { _canvas->update(); });
      _paintHop();  // the painter now follows the new animation
    }
    if (_selection->state() != QAbstractAnimation::Running) {
      // Carry on from where the ring stood when it last stopped.
      const int at = _selection->currentLoopTime();
      // Starting a stopped animation rewinds it to 0, so the time is read before and restored
      // after: stopped at 900 ms of 2400, it resumes at 900.
      _selection->start();
      _selection->setCurrentTime(at);
    }
  } else if (_selection != nullptr) {
    _selection->stop();
  }
  if (wasRunning != selectionRunning()) emit selectionRunningChanged();
}

// Takes a point relative to the square's origin, not the item's, and reports the nearest
// selectable token within reach. It changes no state itself.
void OriginalBoard::tapAt(QPointF t) {
  if (!_state || !_acceptsTokens || !_selectable) return;
  const double s = side();
  const double cell = s / 15;
  // The reach has a floor for small boards: a side of 600 has cells of 40 and a reach of 28, while
  // a side of 300 would give 14 and gets 24.
  const double limit = std::max(0.7 * cell, 24.0);
  const int seat = _state->turn();
  const QString key = QLatin1String(boardKeys[seat]);
  int best = -1;
  double bestDistance = 0;
  for (int k : *_selectable) {
    const int v = _state->tokens()[seat][k];
    const QPointF xy = OriginalBoardGeometry::getPieceCoordinates(
        key, OriginalBoardGeometry::position(seat, v), k);
    const QPointF c = OriginalBoardGeometry::visualPoint(xy + QPointF(0.5, 0.5)) * cell;
    // Token centres are turned to where they are seen, so the tap point needs no inverse rotation.
    const QPointF seen = _orientation.project(c, s);
    const double d = std::hypot(t.x() - seen.x(), t.y() - seen.y());
    // The strict comparison lets the earlier token in the list win a tie.
    if (d <= limit && (best < 0 || d < bestDistance)) {
      best = k;
      bestDistance = d;
    }
  }
  if (best >= 0) emit tokenTapped(best);
}

void OriginalBoard::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) _layoutLabels();
}

void OriginalBoard::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  // Labelled once in a scene: a label set in the constructor would come before QML's own
  // bookkeeping for the item.
  if (change == ItemSceneChange && value.window) {
    setAccessible(this, QAccessible::Graphic, kBoardLabel);
  }
  // Both changes affect _selectionWanted, so the animation stops when the board is hidden or
  // leaves its window and can resume on return.
  if (change == ItemVisibleHasChanged || change == ItemSceneChange) _syncSelection();
}

void OriginalBoard::componentComplete() {
  QQuickItem::componentComplete();
  setAccessible(this, QAccessible::Graphic, kBoardLabel);
}

void OriginalBoard::mousePressEvent(QMouseEvent* event) {
  // Accepting the press is what makes Qt deliver the matching release here.
  event->accept();
}

void OriginalBoard::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  tapAt(event->position() - squareOrigin());
}

void OriginalBoard::touchEvent(QTouchEvent* event) {
  // Accepted for every touch event, so the end of the touch arrives and Qt does not also
  // synthesize mouse events that would tap twice.
  event->accept();
  if (event->type() != QEvent::TouchEnd || event->points().isEmpty()) return;
  tapAt(event->points().first().position() - squareOrigin());
}

}  // namespace ludo

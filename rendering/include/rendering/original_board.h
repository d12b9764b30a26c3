#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>

#include <memory>
#include <vector>

#include "rendering/board_orientation.h"
#include "rendering/quick_types.h"

namespace ludo {

class BoardCanvas;
class BoxShadowItem;
class LudoBoardPainter;
struct BoardPieces;
class ProgressLabel;

// The interactive board: draws a match state, slides the hopping token, turns the marching ring
// around the tokens the human may move, shows each seat's progress in its corner and reports a
// tap near a movable token.
//
// `acceptsTokens` stands for the owner's token callback being present; the callback itself is
// the `tokenTapped` signal. `movableTokens` comes from the owner with the state: the tokens of
// the seat to move that have a legal move (the board asks no rules of its own).
class OriginalBoard : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ludo::MatchStatePtr state READ state WRITE setState NOTIFY stateChanged)
  Q_PROPERTY(QList<int> movableTokens READ movableTokens WRITE setMovableTokens NOTIFY
                 movableTokensChanged)
  Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY skinChanged)
  Q_PROPERTY(ludo::TokenHopPtr hop READ hop WRITE setHop NOTIFY hopChanged)
  Q_PROPERTY(
      bool acceptsTokens READ acceptsTokens WRITE setAcceptsTokens NOTIFY acceptsTokensChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  Q_PROPERTY(int quarterTurns READ quarterTurns NOTIFY built)
  Q_PROPERTY(QList<int> selectableTokens READ selectableTokens NOTIFY built)
  Q_PROPERTY(bool selectionRunning READ selectionRunning NOTIFY selectionRunningChanged)

 public:
  explicit OriginalBoard(QQuickItem* parent = nullptr);
  ~OriginalBoard() override;

  MatchStatePtr state() const { return _state; }
  void setState(MatchStatePtr state);
  QList<int> movableTokens() const { return _movable; }
  void setMovableTokens(const QList<int>& tokens);
  QString skin() const { return _skin; }
  void setSkin(const QString& skin);
  TokenHopPtr hop() const { return _hop; }
  void setHop(TokenHopPtr hop);
  bool acceptsTokens() const { return _acceptsTokens; }
  void setAcceptsTokens(bool accepts);
  bool reduceMotion() const { return _reduceMotion; }
  void setReduceMotion(bool reduce);

  int quarterTurns() const { return _orientation.quarterTurns(); }
  QList<int> selectableTokens() const;
  bool selectionRunning() const;

  // The side of the board square and its top-left corner in the item.
  double side() const;
  QPointF squareOrigin() const;

  // A tap-up at a point relative to the board square's top-left corner.
  Q_INVOKABLE void tapAt(QPointF point);

  // Seen by tests: the two animations, the painter of the last build and that of the hopping
  // token where it is now.
  QVariantAnimation* selectionAnimation() { return _selection; }
  QVariantAnimation* hopAnimation() { return &_hopTween; }
  const LudoBoardPainter* currentPainter() const;
  const LudoBoardPainter* hopPainter() const;
  std::vector<ProgressLabel*> progressLabels() const;

 signals:
  void stateChanged();
  void movableTokensChanged();
  void skinChanged();
  void hopChanged();
  void acceptsTokensChanged();
  void reduceMotionChanged();
  void tokenTapped(int token);
  void built();
  void selectionRunningChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void componentComplete() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void touchEvent(QTouchEvent* event) override;

 private:
  void _build();
  void _paintHop();
  void _slideHop();
  void _layoutLabels();
  void _syncSelection();
  bool _selectionWanted() const;

  MatchStatePtr _state;
  QList<int> _movable;
  QString _skin = QStringLiteral("pearl");
  TokenHopPtr _hop;
  bool _acceptsTokens = false;
  bool _reduceMotion = false;

  BoardOrientation _orientation{0};
  std::shared_ptr<const std::vector<int>> _selectable;
  std::shared_ptr<const BoardPieces> _pieces;

  QVariantAnimation* _selection = nullptr;  // created on first use
  QVariantAnimation _hopTween;
  BoxShadowItem* _shadow;
  BoardCanvas* _canvas;
  std::vector<QPointer<ProgressLabel>> _labels;
};

}  // namespace ludo

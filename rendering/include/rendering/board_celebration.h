#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QQuickItem>
#include <QVariantAnimation>

#include <array>
#include <memory>
#include <optional>

#include "rendering/celebration_painter.h"
#include "rendering/quick_types.h"

class QSGTexture;

namespace ludo {

// A transparent overlay over the board that plays one celebration for each new event object
// (1600 ms, 3200 ms when the match is over, 800 ms frozen and fading with reduced motion).
// It never takes pointer input. Between celebrations it has no picture at all, so the frames of a
// match draw nothing of it.
class BoardCelebration : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ludo::CelebrationEventPtr event READ event WRITE setEvent NOTIFY eventChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

 public:
  explicit BoardCelebration(QQuickItem* parent = nullptr);
  ~BoardCelebration() override;

  CelebrationEventPtr event() const { return _event; }
  void setEvent(CelebrationEventPtr event);
  bool reduceMotion() const { return _reduceMotion; }
  void setReduceMotion(bool reduce);
  bool playing() const;

  // Runs the animation for the current event from the beginning.
  void start();

  // Seen by tests: the controller (set its time rather than wait) and the last frame's painter.
  QVariantAnimation* controller() { return &_controller; }
  const std::optional<CelebrationPainter>& currentPainter() const { return _painter; }
  int repaintRequests() const { return _repaints; }

 signals:
  void eventChanged();
  void reduceMotionChanged();
  void playingChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

 private:
  void _frame();
  void _syncTicking();

  CelebrationEventPtr _event;
  bool _reduceMotion = false;
  bool _completed = false;
  QVariantAnimation _controller;
  std::optional<CelebrationPainter> _painter;
  // Two frames' pixels while the celebration plays: the one on screen is shared with its texture,
  // the other is free to be drawn into without a copy.
  std::array<QImage, 2> _frameImages;
  int _nextFrame = 0;
  std::unique_ptr<QSGTexture> _texture;  // the frame on screen; the node only shows it
  int _repaints = 0;
};

}  // namespace ludo

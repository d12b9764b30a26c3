#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "rendering/celebration_painter.h"
#include "rendering/quick_types.h"

namespace ludo {

// A transparent overlay over the board that plays one celebration for each new event object
// (1600 ms, 3200 ms when the match is over, 800 ms frozen and fading with reduced motion).
// It never takes pointer input.
class BoardCelebration : public QQuickPaintedItem {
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

  void paint(QPainter* painter) override;

 signals:
  void eventChanged();
  void reduceMotionChanged();
  void playingChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void _frame();
  void _syncTicking();

  CelebrationEventPtr _event;
  bool _reduceMotion = false;
  bool _completed = false;
  QVariantAnimation _controller;
  std::optional<CelebrationPainter> _painter;
  QImage _frameImage;  // the frame being shown, kept for the next one while the celebration plays
  int _repaints = 0;
};

}  // namespace ludo

#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>

namespace ludo {

// The blurred shadow of a rounded box, drawn by an item that reaches past the box by the
// shadow's extent so the shadow is not clipped. Placed behind the item that casts it.
//
// Blurring the shadow of a box of a new size costs a frame several milliseconds at pixel ratio 2,
// so while a window is resized the item shows the shadow it last drew, scaled to the new box,
// and blurs the new one on a pool thread; once that is done and the box still holds, it repaints
// exactly from the blur cache the thread filled.
class BoxShadowItem : public QQuickPaintedItem {
  Q_OBJECT

 public:
  struct Shadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
    double spread = 0;
    double cornerRadius = 0;
    friend bool operator==(const Shadow&, const Shadow&) = default;
  };

  explicit BoxShadowItem(QQuickItem* parent = nullptr);

  // Places the item around `box` (in the parent's coordinates).
  void setBox(const QRectF& box, const Shadow& shadow);
  // Scales the whole shadow's opacity without re-rendering its blur.
  void setStrength(double opacity);

  void paint(QPainter* painter) override;

  // Whether the last frame showed the earlier shadow scaled while the new one is blurred.
  bool showedStandIn() const { return _showedStandIn; }

 private:
  // A shadow blurred exactly off the GUI thread, at full strength, ready to stand in at other
  // sizes.
  struct Exact {
    QImage image;  // the whole item in device pixels
    QSizeF size;   // the item's size
    QRectF box;
    Shadow shadow;
    double dpr = 0;
  };

  static void _drawShadow(QPainter& painter, const QRectF& box, const Shadow& shadow);
  void _startExact(double dpr);
  void _exactDone(Exact exact);

  QRectF _box;  // in the item's own coordinates
  Shadow _shadow;
  double _strength = 1;
  // The box, shadow and pixel ratio the blur cache was last filled for: frames there draw exactly.
  QRectF _readyBox;
  Shadow _readyShadow;
  double _readyDpr = 0;
  double _lastDpr = 0;
  Exact _standIn;
  bool _jobRunning = false;
  bool _showedStandIn = false;
};

}  // namespace ludo

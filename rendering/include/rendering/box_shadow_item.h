#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

#include "rendering/canvas/picture_item.h"

namespace ludo {

// The blurred shadow of a rounded box, drawn by an item that reaches past the box by the
// shadow's extent so the shadow is not clipped. Placed behind the item that casts it.
class BoxShadowItem : public canvas::PictureItem {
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
  // An area (in the parent's coordinates) that an opaque item above covers whole: the shadow
  // there is never seen and is left undrawn. Empty when nothing opaque covers it.
  void setCover(const QRectF& area);

  void paint(QPainter* painter) override;

 private:
  QRectF _box;  // in the item's own coordinates
  Shadow _shadow;
  QRectF _cover;  // in the parent's coordinates
};

}  // namespace ludo

#pragma once

#include <QQuickItem>

#include <memory>

class QPainter;
class QSGTexture;

namespace ludo::canvas {

// An item drawn with a QPainter, as a QQuickPaintedItem is, whose picture the scene graph shows
// through a texture node. The software scene graph's painted item keeps the blank picture it
// starts each size with in a texture nobody draws, and copies it before the first paint: a
// board-sized item holds two pictures of its size (at 3840 x 2160 about 13 MB each) and copies
// one at every step of a resize. Here each repaint draws a new picture that the texture takes
// over, and nothing else holds it. (The scene graph's image node shows the same pixels, but the
// software renderer drew it measurably slower during a resize; the simple texture node did not.)
//
// What a subclass sees matches a painted item with its default settings: a transparent picture
// of the item's size rounded to whole pixels times the window's pixel ratio, a painter scaled by
// that ratio (the picture's own ratio stays 1), antialiasing hints when the item antialiases, and
// the picture shown over the rounded size, filtered smoothly when the item is smooth.
class PictureItem : public QQuickItem {
  Q_OBJECT

 public:
  explicit PictureItem(QQuickItem* parent = nullptr);
  ~PictureItem() override;

  // Draws the item in its own coordinates.
  virtual void paint(QPainter* painter) = 0;

  // Asks for a new picture at the next frame.
  void update();

 protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void releaseResources() override;

 private:
  bool _dirty = true;
  QSize _pixels;  // the size of the picture on screen
  std::unique_ptr<QSGTexture> _texture;
};

}  // namespace ludo::canvas

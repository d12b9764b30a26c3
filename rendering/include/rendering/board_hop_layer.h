#pragma once

#include <QImage>
#include <QPoint>
#include <QQuickItem>
#include <QTransform>

#include <memory>

class QSGTexture;

namespace ludo {

class LudoBoardPainter;

// The token sliding from cell to cell, shown by an image node just its size over the board
// canvas: a frame of the slide draws this small picture and moves it, and the board below keeps
// the picture it has (a painted board the size of the window would be drawn, copied and sent
// whole every frame).
class BoardHopLayer : public QQuickItem {
  Q_OBJECT

 public:
  explicit BoardHopLayer(QQuickItem* parent = nullptr);
  ~BoardHopLayer() override;

  // Shows the hop of `painter` for a board square of `side` that the parent paints under `board`
  // (from the square to the parent's device pixels, `dpr` of them to a logical pixel); hidden
  // when there is no hop to show.
  void show(const std::shared_ptr<const LudoBoardPainter>& painter, double side,
            const QTransform& board, double dpr);

  // The picture shown, in device pixels, and where its top-left pixel lies among the parent's.
  const QImage& picture() const { return _picture; }
  QPoint deviceOrigin() const { return _origin; }

 protected:
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

 private:
  QImage _picture;
  QPoint _origin;
  bool _stale = true;  // the texture on screen is not the current picture
  std::unique_ptr<QSGTexture> _texture;
};

}  // namespace ludo

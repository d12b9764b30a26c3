#pragma once

#include <QImage>
#include <QTimer>

#include <memory>

#include "rendering/canvas/picture_item.h"
#include "rendering/ludo_board_painter.h"

namespace ludo {

class BoardHopLayer;

// The item the board painter draws on. It reaches past the board square by the margin that
// playable tokens on the edge cells overhang it (halo, ring, dots), so they are drawn whole; the
// board itself stays on its square, which the painter clips to its rounded corners.
//
// The first frame at a new size costs several times a frame at a size drawn before (the board's
// layers and tokens are drawn afresh). So that a window resize drops no frames, a frame at a size
// not yet drawn shows the last board drawn exactly, scaled smoothly, while a pool thread draws the
// board at the new size; once that is done and the size still holds, the canvas repaints exactly
// from the caches the thread filled. The item's very first frame is drawn exactly. Once the
// board has been drawn exactly at its new size and the size holds, the memory that the pictures of
// the sizes passed held is handed back to the system.
//
// A hopping token is not painted here: a layer above the canvas shows it, so the board is not
// repainted while the token slides.
class BoardCanvas : public canvas::PictureItem {
  Q_OBJECT

 public:
  explicit BoardCanvas(QQuickItem* parent = nullptr);

  // Places the canvas around the board square (in the parent's coordinates).
  void setSquare(QPointF origin, double side);
  // How far the canvas reaches past each side of a board square of `side`.
  static double margin(double side);

  // Repaints only when the new painter differs from the current one.
  void setPainter(std::shared_ptr<const LudoBoardPainter> painter);
  const LudoBoardPainter* boardPainter() const { return _painter.get(); }
  // The painter of the hopping token (LudoBoardPainter::paintHop), shown by the layer above the
  // board; null when nothing hops.
  void setHop(std::shared_ptr<const LudoBoardPainter> painter);
  const LudoBoardPainter* hopPainter() const { return _hop.get(); }

  // Whether the last frame showed a scaled earlier board while the exact one is drawn.
  bool showedStandIn() const { return _showedStandIn; }

  void paint(QPainter* painter) override;

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  // A board drawn exactly off the GUI thread, ready to stand in at other sizes.
  struct Exact {
    QImage image;  // the whole canvas in device pixels
    double side = 0;
    double margin = 0;
    double dpr = 0;
    std::shared_ptr<const LudoBoardPainter> painter;  // the painter it shows
  };

  bool _readyAt(double dpr) const { return _side == _readySide && dpr == _readyDpr; }
  void _drawExact(QPainter& painter) const;
  void _startExact(double dpr);
  void _exactDone(Exact exact);
  void _placeHop();

  std::shared_ptr<const LudoBoardPainter> _painter;
  std::shared_ptr<const LudoBoardPainter> _hop;
  BoardHopLayer* _hopLayer;
  double _side = 0;
  double _margin = 0;
  // The size and pixel ratio the board's caches were last filled at: frames there draw exactly.
  double _readySide = 0;
  double _readyDpr = 0;
  double _lastDpr = 0;
  Exact _standIn;
  bool _jobRunning = false;
  bool _showedStandIn = false;
  // A resize frees the pictures of every size it passed; once the board has held its size for a
  // moment, the memory they held is handed back.
  bool _releasePending = false;
  QTimer _atRest;
};

}  // namespace ludo

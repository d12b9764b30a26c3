#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "rendering/canvas/sprite_cache.h"

class QColor;
class QPaintDevice;
class QPainter;
class QVariantAnimation;

namespace ludo {

// The tokens the painter draws: one entry per seat in play, in the match's order of active seats.
struct BoardPieces {
  struct Piece {
    int position = -1;        // board position (OriginalBoardGeometry::position)
    bool isHome = true;       // waiting in its yard
    bool isFinished = false;  // home or retired: never drawn
  };
  struct Seat {
    QString key;  // board key
    std::array<Piece, 4> pieces;
  };
  std::vector<Seat> players;
};

// Paints the board and its tokens on a square canvas. Immutable: the board view makes a new one
// on every build; between builds the selection animation alone repaints it.
class LudoBoardPainter {
 public:
  struct Inputs {
    std::shared_ptr<const BoardPieces> data;
    QString turnKey;
    std::shared_ptr<const std::vector<int>> selectable;  // token indices ("pieceId")
    const QVariantAnimation* selection = nullptr;        // turns the marching dots
    bool classic = false;
    bool aurora = false;
    int quarterTurns = 0;
    std::optional<int> hopSeat;
    std::optional<int> hopToken;
    std::optional<QPointF> hopOffset;  // unwarped grid units
  };

  explicit LudoBoardPainter(Inputs inputs);

  const Inputs& inputs() const { return _inputs; }
  bool shouldRepaint(const LudoBoardPainter& old) const;
  void paint(QPainter& painter, QSizeF size) const;

  // The hopping token alone with the board's border over it, as paint() draws them over the
  // rest: a layer above a board painted without the hop shows the same picture, and the board
  // below it need not repaint while the token slides. Draws nothing but the border without a hop.
  void paintHop(QPainter& painter, QSizeF size) const;
  // The device pixel the hopping token's centre falls on when the board of `size` is painted under
  // `device`; null without a hop.
  std::optional<QPoint> hopCentre(QSizeF size, const QTransform& device) const;
  // How far a token without the marks of a playable one (as a hopping token is) reaches from its
  // centre, shadow included.
  static double tokenReach(double cell);

  // How far past the board's edge the tokens' marks reach (a playable token's halo and ring on an
  // edge cell, leaning out with its stack), for a canvas that draws them whole. The board itself
  // stays inside its square.
  static double overhang(double cell);

  // The static board (layers up to the start arrows) is kept per size, pixel ratio and turn, and
  // the safe-cell stars as small pictures over it; drawing from the cache gives the picture drawn
  // afresh, to within a level or two of antialiasing where a new turn was made by turning the
  // cached pixels of another. Only the boards of the current size and the one before are kept.
  static void clearCache();
  // Keeps the board drawn last only, for a window at rest at its size.
  static void keepLatestBoard();
  static int cachedBoards();

 private:
  double _selectionValue() const;
  // The board's quarter turn about its middle, as paint() applies it.
  QTransform _turn(QSizeF size) const;
  void _drawHop(QPainter& painter, double cell) const;
  void _drawStaticLayers(QPainter& painter, double w, double h, double cell) const;
  static void _drawGround(QPainter& painter, double w, double h);
  void _drawYards(QPainter& painter, double cell) const;
  void _drawQuadrant(QPainter& painter, double cell, int qx, int qy, const QColor& c) const;
  void _glassCell(QPainter& painter, const QRectF& r, const QColor& c) const;
  void _drawGlassCells(QPainter& painter, double cell) const;
  void _drawCenter(QPainter& painter, double cell) const;
  void _drawCenterTriangle(QPainter& painter, const QColor& c, int side, QPointF centre,
                           double half) const;
  void _drawStartArrows(QPainter& painter, double cell) const;
  // Each star straight onto the canvas, or through the sprite cache over a cached board.
  void _drawSafeSquareStars(QPainter& painter, double cell, bool sprites) const;
  void _drawStar(QPainter& painter, const QColor& c, QPointF centre, double radius) const;
  // One token as drawn: its still parts from a sprite, then its turning ring and its stack's
  // count.
  struct Piece {
    QColor color;
    bool playable = false;
    QPointF centre;
    std::optional<int> count;
    bool showPlayableRing = true;
  };
  void _drawPieces(QPainter& painter, double cell) const;
  canvas::SpriteCache::Sprite _pieceSprite(const Piece& piece, double cell) const;
  // A stack's count with its shadow, upright on the screen.
  canvas::SpriteCache::Sprite _countSprite(const Piece& piece, double cell,
                                           const QPaintDevice* device) const;
  void _drawPiece(QPainter& painter, const Piece& piece, double cell) const;
  void _drawBoardBorder(QPainter& painter, double w, double h) const;
  bool _isSelectable(int token) const;

  Inputs _inputs;
};

}  // namespace ludo

/*
 * Shows the hopping token as a small picture of its own, so that a step of the hop need not redraw
 * the board. show() draws the token into an image and places the item around it; updatePaintNode()
 * later turns that image into a texture, again only when the image has changed.
 */
#include "rendering/board_hop_layer.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>

#include "rendering/canvas/device_image.h"
#include "rendering/ludo_board_painter.h"

namespace ludo {

BoardHopLayer::BoardHopLayer(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
  setVisible(false);
}

BoardHopLayer::~BoardHopLayer() = default;

void BoardHopLayer::show(const std::shared_ptr<const LudoBoardPainter>& painter, double side,
                         const QTransform& board, double dpr) {
  const QSizeF square(side, side);
  const std::optional<QPoint> centre =
      painter && side > 0 && dpr > 0 ? painter->hopCentre(square, board) : std::nullopt;
  // No painter, an empty board or no hop to show: the old picture is dropped, so the next sync
  // frees its node and texture.
  if (!centre) {
    if (!_picture.isNull()) {
      _picture = QImage();
      _stale = true;
      update();
    }
    setVisible(false);
    return;
  }
  // Whole device pixels about the token's centre, which the painter puts on a pixel corner: the
  // picture lies on the parent's pixel grid as the board's own tokens do.
  const int reach =
      int(std::ceil(LudoBoardPainter::tokenReach(side / 15) * canvas::transformScale(board))) + 2;
  // The origin is in device pixels of the parent. A scaled token reach of 20.3 gives 21 + 2 = 23,
  // so a picture 46 pixels wide starting 23 before the centre.
  _origin = *centre - QPoint(reach, reach);
  QImage picture(2 * reach, 2 * reach, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  picture.setDevicePixelRatio(dpr);
  {
    QPainter p(&picture);
    // The world transform sits on the picture's own pixel-ratio scale.
    p.setWorldTransform(board * QTransform::fromTranslate(-_origin.x(), -_origin.y()) *
                        QTransform::fromScale(1 / dpr, 1 / dpr));
    painter->paintHop(p, square);
  }
  _picture = std::move(picture);
  _stale = true;
  // Back to logical units: a device origin of 90 at a ratio of 1.5 is position 60.
  setPosition(QPointF(_origin) / dpr);
  setSize(QSizeF(2 * reach, 2 * reach) / dpr);
  setVisible(true);
  update();
}

QSGNode* BoardHopLayer::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
  if (_picture.isNull()) {
    delete node;
    _texture.reset();
    return nullptr;
  }
  auto* shown = static_cast<QSGImageNode*>(node);
  if (!shown) shown = window()->createImageNode();
  // A sync without a new picture, as after a mere move, keeps the texture.
  if (_stale || !_texture) {
    std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(_picture));
    shown->setTexture(texture.get());
    _texture = std::move(texture);
    _stale = false;
  }
  shown->setRect(QRectF(0, 0, width(), height()));
  return shown;
}

}  // namespace ludo

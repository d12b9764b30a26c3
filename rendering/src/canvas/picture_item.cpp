#include "rendering/canvas/picture_item.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QSGTexture>

namespace ludo::canvas {

PictureItem::PictureItem(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents);
}

PictureItem::~PictureItem() = default;

void PictureItem::update() {
  _dirty = true;
  QQuickItem::update();
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData& value) {
  if (change == ItemDevicePixelRatioHasChanged) update();
  QQuickItem::itemChange(change, value);
}

void PictureItem::releaseResources() {
  // The node goes with the scene graph; the texture must not outlive it on a window of its own.
  _texture.reset();
  _dirty = true;
}

QSGNode* PictureItem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
  const QSize itemSize(qRound(width()), qRound(height()));
  if (itemSize.isEmpty() || window() == nullptr) {
    delete node;
    _texture.reset();
    _dirty = true;
    return nullptr;
  }
  auto* shown = static_cast<QSGSimpleTextureNode*>(node);
  if (shown == nullptr) {
    shown = new QSGSimpleTextureNode();
    _texture.reset();
  }
  const QSize pixels = itemSize * window()->effectiveDevicePixelRatio();
  if (_dirty || !_texture || pixels != _pixels) {
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
      QPainter painter(&picture);
      if (antialiasing()) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
      }
      painter.scale(qreal(pixels.width()) / itemSize.width(),
                    qreal(pixels.height()) / itemSize.height());
      paint(&painter);
    }
    // The texture takes the picture over: once this block ends nothing else holds it, so the
    // next paint copies nothing.
    std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(picture));
    shown->setTexture(texture.get());
    _texture = std::move(texture);
    _pixels = pixels;
    _dirty = false;
  }
  shown->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
  shown->setRect(QRectF(QPointF(0, 0), itemSize));
  return shown;
}

}  // namespace ludo::canvas

#include "theme/backdrop_picture.h"

#include "theme/app_assets.h"
#include "theme/color_mix.h"
#include "theme/picture_cache.h"

#include <rendering/canvas/color_filter.h>
#include <rendering/canvas/release_memory.h>

#include <QFutureWatcher>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>

#include <cmath>

namespace ludo {

namespace {

PictureCache& pictures() {
  static PictureCache cache;
  return cache;
}

QString key(const QString& file, bool game) {
  return file + (game ? QStringLiteral("#game") : QStringLiteral("#page"));
}

QImage tinted(const QString& file, bool game) {
  QImage picture = AppAssets::readPicture(file);
  if (picture.isNull()) return picture;
  if (game) return canvas::colorFiltered(picture, argb(0xFF6C491B), canvas::FilterMode::Color);
  // Darkened in place: an opaque picture stays RGB32, which spares a second 9 MB image and its
  // conversion, and draws without blending.
  picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                              : QImage::Format_RGB32);
  {
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    painter.fillRect(picture.rect(), argb(0x33201A46));
  }
  return picture;
}

}  // namespace

BackdropPicture::BackdropPicture(QQuickItem* parent)
    : QQuickItem(parent), _picture(QStringLiteral("assets/images/playful_background.png")) {
  setFlag(ItemHasContents);
}

BackdropPicture::~BackdropPicture() = default;

void BackdropPicture::setGame(bool game) {
  if (_game == game) return;
  _game = game;
  _stale = true;
  update();
  emit gameChanged();
}

void BackdropPicture::setPicture(const QString& assetName) {
  if (_picture == assetName) return;
  _picture = assetName;
  _stale = true;
  update();
  emit pictureChanged();
}

QColor BackdropPicture::baseColor(bool game) {
  return game ? argb(0xFF583D18) : argb(0xFF353586);
}

QImage BackdropPicture::tintedPicture(const QString& file, bool game) {
  return pictures().picture(key(file, game), [file, game] { return tinted(file, game); });
}

QFuture<QImage> BackdropPicture::prefetch(const QString& file, bool game) {
  return pictures().prefetch(key(file, game), [file, game] { return tinted(file, game); });
}

void BackdropPicture::paint(QPainter& painter, const QRectF& area, const QImage& picture,
                            bool game) {
  painter.fillRect(area, baseColor(game));
  if (picture.isNull() || area.isEmpty()) return;
  // Cover: the smaller side fits, the overflow of the other is cropped evenly.
  const double scale = std::max(area.width() / picture.width(), area.height() / picture.height());
  const QSizeF drawn(picture.width() * scale, picture.height() * scale);
  const QRectF target(area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2,
                      drawn.width(), drawn.height());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, picture);
  painter.restore();
}

void BackdropPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) {
    _stale = true;
    update();
  }
}

QSGNode* BackdropPicture::updatePaintNode(QSGNode* node, UpdatePaintNodeData*) {
  const double dpr = window()->effectiveDevicePixelRatio();
  const QSize device(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
  if (device.isEmpty()) {
    delete node;
    _texture.reset();
    return nullptr;
  }
  const QRectF area(0, 0, width(), height());
  // Without a texture the node shows the base colour alone, which needs no redraw to resize.
  if (node && !_stale && !_texture) {
    static_cast<QSGRectangleNode*>(node)->setRect(area);
    return node;
  }
  if (_stale || !node || _texture->textureSize() != device) {
    const QFuture<QImage> pending = prefetch(AppAssets::path(_picture), _game);
    const bool ready = pending.isFinished();
    if (!ready)
      QMetaObject::invokeMethod(this, &BackdropPicture::_watchPicture, Qt::QueuedConnection);
    const QImage picture = ready && pending.resultCount() > 0 ? pending.result() : QImage();
    _stale = false;
    if (picture.isNull()) {
      // What paint() draws without a picture, as a plain rectangle: the splash's first frame
      // usually comes before its picture, and a device-sized image would be filled for it.
      auto* flat = _texture ? nullptr : static_cast<QSGRectangleNode*>(node);
      if (!flat) {
        delete node;
        _texture.reset();
        flat = window()->createRectangleNode();
      }
      flat->setColor(baseColor(_game));
      flat->setRect(area);
      return flat;
    }
    auto* shown = _texture ? static_cast<QSGImageNode*>(node) : nullptr;
    if (!shown) {
      delete node;
      node = shown = window()->createImageNode();
    }
    // A fresh image each time: the one before is still the texture's until it is replaced.
    QImage image(device, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    {
      QPainter painter(&image);
      paint(painter, area, picture, _game);
    }
    // A picture of another size goes with the texture replaced: at the size of the window, the
    // largest picture a resize lets go.
    if (_texture && _texture->textureSize() != device) canvas::releaseFreedMemoryAtRest();
    std::unique_ptr<QSGTexture> texture(window()->createTextureFromImage(image));
    shown->setTexture(texture.get());
    _texture = std::move(texture);
  }
  auto* shown = static_cast<QSGImageNode*>(node);
  shown->setRect(area);
  return shown;
}

// Draws again once the picture that was missing is decoded.
void BackdropPicture::_watchPicture() {
  if (_watching) return;
  _watching = true;
  auto* watcher = new QFutureWatcher<QImage>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    _watching = false;
    _stale = true;
    update();
  });
  watcher->setFuture(prefetch(AppAssets::path(_picture), _game));
}

}  // namespace ludo

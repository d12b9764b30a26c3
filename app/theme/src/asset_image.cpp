/*
 * Draws a named picture centred in the item, as large as fits with its proportions kept. Names
 * resolve to a file path, the key of one cache that all these items share; prefetching uses the
 * same key and decoder as the setter's lookup. The setter fetches the picture before it returns,
 * so painting only reads the image already held.
 */
#include "theme/asset_image.h"

#include "theme/app_assets.h"
#include "theme/picture_cache.h"

#include <QPainter>

namespace ludo {

namespace {

PictureCache& pictures() {
  static PictureCache cache;
  return cache;
}

QImage decode(const QString& file) {
  QImage image = AppAssets::readPicture(file);
  // Premultiplied ARGB is a format QPainter blends quickly, so the conversion is paid once here
  // and not at each draw. A null image is passed on as it is.
  if (!image.isNull()) image.convertTo(QImage::Format_ARGB32_Premultiplied);
  return image;
}

}  // namespace

AssetImage::AssetImage(QQuickItem* parent) : QQuickPaintedItem(parent) {}

QImage AssetImage::picture(const QString& assetName) {
  const QString file = AppAssets::path(assetName);
  return pictures().picture(file, [file] { return decode(file); });
}

QFuture<QImage> AssetImage::prefetch(const QString& assetName) {
  const QString file = AppAssets::path(assetName);
  return pictures().prefetch(file, [file] { return decode(file); });
}

void AssetImage::setAsset(const QString& asset) {
  if (_asset == asset) return;
  _asset = asset;
  _picture = asset.isEmpty() ? QImage() : picture(asset);
  // An empty name or an unreadable picture leaves a null image, which makes the implicit size 0 by
  // 0.
  setImplicitSize(_picture.width(), _picture.height());
  update();
  emit assetChanged();
}

void AssetImage::paint(QPainter* painter) {
  if (_picture.isNull() || width() <= 0 || height() <= 0) return;
  // The smaller ratio fits both sides: a 200 by 100 picture in a 100 by 100 item gets min(0.5, 1)
  // = 0.5, is drawn 100 by 50 and leaves 25 above and below.
  const double scale = std::min(width() / _picture.width(), height() / _picture.height());
  const QSizeF drawn(_picture.width() * scale, _picture.height() * scale);
  const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(),
                      drawn.height());
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // Downscaled by more than half, a direct draw aliases; shrink in one smooth step instead.
  const QSize device = (drawn * painter->device()->devicePixelRatioF()).toSize();
  if (scale < 0.5 && !device.isEmpty()) {
    painter->drawImage(target,
                       _picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } else {
    painter->drawImage(target, _picture);
  }
  painter->restore();
}

}  // namespace ludo

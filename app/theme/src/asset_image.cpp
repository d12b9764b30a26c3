#include "theme/asset_image.h"

#include "theme/app_assets.h"

#include <QHash>
#include <QPainter>

namespace ludo {

AssetImage::AssetImage(QQuickItem* parent) : QQuickPaintedItem(parent) {}

QImage AssetImage::picture(const QString& assetName) {
  static QHash<QString, QImage> cache;
  const QString file = AppAssets::path(assetName);
  auto found = cache.constFind(file);
  if (found != cache.constEnd()) return *found;
  QImage image(file);
  if (!image.isNull()) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  cache.insert(file, image);
  return image;
}

void AssetImage::setAsset(const QString& asset) {
  if (_asset == asset) return;
  _asset = asset;
  _picture = asset.isEmpty() ? QImage() : picture(asset);
  setImplicitSize(_picture.width(), _picture.height());
  update();
  emit assetChanged();
}

void AssetImage::paint(QPainter* painter) {
  if (_picture.isNull() || width() <= 0 || height() <= 0) return;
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

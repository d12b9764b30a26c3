#include "theme/backdrop_picture.h"

#include "theme/app_assets.h"
#include "theme/color_mix.h"

#include <rendering/canvas/color_filter.h>

#include <QHash>
#include <QPainter>

namespace ludo {

BackdropPicture::BackdropPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent), _picture(QStringLiteral("assets/images/playful_background.png")) {
  setOpaquePainting(true);
}

void BackdropPicture::setGame(bool game) {
  if (_game == game) return;
  _game = game;
  update();
  emit gameChanged();
}

void BackdropPicture::setPicture(const QString& assetName) {
  if (_picture == assetName) return;
  _picture = assetName;
  update();
  emit pictureChanged();
}

QColor BackdropPicture::baseColor(bool game) {
  return game ? argb(0xFF583D18) : argb(0xFF353586);
}

QImage BackdropPicture::tintedPicture(const QString& file, bool game) {
  static QHash<QString, QImage> cache;
  const QString key = file + (game ? QStringLiteral("#game") : QStringLiteral("#page"));
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  const QImage source(file);
  QImage tinted;
  if (!source.isNull()) {
    tinted = game ? canvas::colorFiltered(source, argb(0xFF6C491B), canvas::FilterMode::Color)
                  : canvas::colorFiltered(source, argb(0x33201A46), canvas::FilterMode::Darken);
  }
  cache.insert(key, tinted);
  return tinted;
}

void BackdropPicture::paint(QPainter* painter) {
  const QRectF area(0, 0, width(), height());
  painter->fillRect(area, baseColor(_game));
  const QImage picture = tintedPicture(AppAssets::path(_picture), _game);
  if (picture.isNull() || area.isEmpty()) return;
  // Cover: the smaller side fits, the overflow of the other is cropped evenly.
  const double scale = std::max(area.width() / picture.width(), area.height() / picture.height());
  const QSizeF drawn(picture.width() * scale, picture.height() * scale);
  const QRectF target(area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2,
                      drawn.width(), drawn.height());
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(target, picture);
  painter->restore();
}

}  // namespace ludo

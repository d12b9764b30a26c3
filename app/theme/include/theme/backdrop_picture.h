#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>

namespace ludo {

// The playful background: a base colour with the shared picture scaled to cover the item and
// seen through a colour filter, brown on the game screen and slightly darkened elsewhere.
class BackdropPicture : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY pictureChanged)

 public:
  explicit BackdropPicture(QQuickItem* parent = nullptr);

  bool game() const { return _game; }
  void setGame(bool game);
  // An asset name resolved against the asset folder.
  QString picture() const { return _picture; }
  void setPicture(const QString& assetName);

  static QColor baseColor(bool game);
  // The picture through the filter of `game`, cached per picture file and mode.
  static QImage tintedPicture(const QString& file, bool game);
  // Starts decoding and tinting on a worker thread unless that picture is done or under way.
  static QFuture<QImage> prefetch(const QString& file, bool game);

  void paint(QPainter* painter) override;

 signals:
  void gameChanged();
  void pictureChanged();

 private:
  bool _game = false;
  QString _picture;
};

}  // namespace ludo

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QImage>
#include <QQuickItem>
#include <QString>

#include <memory>

class QSGTexture;

namespace ludo {

// The playful background: a base colour with the shared picture scaled to cover the item and
// seen through a colour filter, brown on the game screen and slightly darkened elsewhere.
// The scaled picture is made once per size and shown as it is on every frame. A picture still
// being decoded is not waited for: the base colour shows until it is there.
class BackdropPicture : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY pictureChanged)

 public:
  explicit BackdropPicture(QQuickItem* parent = nullptr);
  ~BackdropPicture() override;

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

  // Draws the backdrop of `game` over `area`, as the item shows it.
  static void paint(QPainter& painter, const QRectF& area, const QImage& picture, bool game);

 signals:
  void gameChanged();
  void pictureChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

 private:
  bool _game = false;
  QString _picture;
  void _watchPicture();

  bool _stale = true;  // the picture on screen is not the one of the current size and inputs
  bool _watching = false;
  std::unique_ptr<QSGTexture> _texture;
};

}  // namespace ludo

#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>

namespace ludo {

// A packaged picture fitted inside the item without cropping and centred. Pictures are decoded
// once per file and kept for the run, so screens that show the same one never wait for it.
class AssetImage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
  Q_PROPERTY(QSizeF pictureSize READ pictureSize NOTIFY assetChanged)

 public:
  explicit AssetImage(QQuickItem* parent = nullptr);

  // An asset name such as "assets/images/logo.png", resolved against the asset folder.
  QString asset() const { return _asset; }
  void setAsset(const QString& asset);
  QSizeF pictureSize() const { return _picture.size(); }

  // The decoded picture of `assetName`, premultiplied for drawing, shared by every item.
  static QImage picture(const QString& assetName);
  // Starts decoding `assetName` on a worker thread unless it is decoded or under way.
  static QFuture<QImage> prefetch(const QString& assetName);

  void paint(QPainter* painter) override;

 signals:
  void assetChanged();

 private:
  QString _asset;
  QImage _picture;
};

}  // namespace ludo

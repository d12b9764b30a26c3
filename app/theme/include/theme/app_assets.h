#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

namespace ludo {

// Where the packaged assets lie: the folder that holds "assets/", given once at start.
class AppAssets {
 public:
  static void setRoot(const QString& folder);
  static QString root();
  // The file of an asset named as the game names it, e.g. "assets/images/logo.png".
  static QString path(const QString& assetName);
  static QUrl url(const QString& assetName);
  // The picture in `file`, read in the format its name ends with (a null image if it cannot be).
  static QImage readPicture(const QString& file);
};

}  // namespace ludo

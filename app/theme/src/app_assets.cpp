#include "theme/app_assets.h"

#include <QDir>

namespace ludo {

namespace {

QString& rootFolder() {
  static QString folder = QStringLiteral(".");
  return folder;
}

}  // namespace

void AppAssets::setRoot(const QString& folder) {
  rootFolder() = folder;
}

QString AppAssets::root() {
  return rootFolder();
}

QString AppAssets::path(const QString& assetName) {
  return QDir(rootFolder()).filePath(assetName);
}

QUrl AppAssets::url(const QString& assetName) {
  return QUrl::fromLocalFile(QDir(rootFolder()).absoluteFilePath(assetName));
}

}  // namespace ludo

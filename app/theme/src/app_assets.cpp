#include "theme/app_assets.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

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

QImage AppAssets::readPicture(const QString& file) {
  // Told the format, Qt reads a PNG itself; left to guess, it first loads every image-format
  // plug-in to ask each whether it reads PNG, on the worker that decodes the splash's pictures.
  QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace ludo

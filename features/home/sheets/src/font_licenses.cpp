/*
 * Supplies the bundled fonts' licence texts to the licence registry, one entry per font in table
 * order. The work sits in a collector that reads the files when it is called, not when it is made.
 */
#include "home_sheets/font_licenses.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace ludo {

const FontLicenses::Font FontLicenses::kFonts[3] = {
    {"Dosis (display font)", "assets/fonts/display/LICENSE.txt"},
    {"Roboto (small print)", "assets/fonts/roboto/LICENSE.txt"},
    {"Material Design Icons (icon font)", "assets/fonts/icons/LICENSE.txt"},
};

LicenseRegistry::Collector FontLicenses::collector(QString assetRoot) {
  return [assetRoot]() -> QCoro::Task<std::vector<LicenseEntry>> {
    std::vector<LicenseEntry> entries;
    for (const Font& font : kFonts) {
      QFile file(QDir(assetRoot).filePath(QString::fromUtf8(font.file)));
      // One unreadable file fails the whole collection: the exception reaches whoever awaits the
      // task, and entries already read are dropped.
      if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + file.fileName().toStdString());
      }
      entries.push_back({{QString::fromUtf8(font.label)}, QString::fromUtf8(file.readAll())});
    }
    co_return entries;
  };
}

}  // namespace ludo

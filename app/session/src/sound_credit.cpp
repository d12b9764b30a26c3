/*
 * Makes a collector that reads the credit text from disk when it is run, not when it is made.
 */
#include "session/sound_credit.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace ludo {

LicenseRegistry::Collector SoundCredit::collector(QString assetRoot) {
  return [assetRoot]() -> QCoro::Task<std::vector<LicenseEntry>> {
    QFile file(QDir(assetRoot).filePath(QString::fromUtf8(kAsset)));
    if (!file.open(QIODevice::ReadOnly)) {
      // Thrown inside the coroutine, so the failure reaches whoever awaits the task.
      throw std::runtime_error("Cannot read " + file.fileName().toStdString());
    }
    LicenseEntry entry{{QString::fromUtf8(kLabel)}, QString::fromUtf8(file.readAll())};
    co_return std::vector<LicenseEntry>{std::move(entry)};
  };
}

}  // namespace ludo

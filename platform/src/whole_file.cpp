#include "platform/whole_file.h"

#include "platform/storage_error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ludo {

namespace {

constexpr const char* kUnreadable = "Saved data on this device could not be read.";
constexpr const char* kUnwritable = "Progress could not be saved on this device.";

}  // namespace

std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes) {
  const QFileInfo info(path);
  if (!info.exists()) return std::nullopt;
  const auto fail = [&](const QString& why) {
    failStorage(kUnreadable, QStringLiteral("Could not read %1 (%2).").arg(path, why));
  };
  if (!info.isFile()) fail(QStringLiteral("not a regular file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) fail(file.errorString());
  // One byte more than allowed tells a file at the limit from a larger one.
  const QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) fail(file.errorString());
  if (bytes.size() > maxBytes) fail(QStringLiteral("larger than %1 bytes").arg(maxBytes));
  return bytes;
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
  const auto fail = [&](const QString& why) {
    failStorage(kUnwritable, QStringLiteral("Could not save %1 (%2).").arg(path, why));
  };
  QSaveFile file(path);
  // Unbuffered: a buffered QSaveFile flushes inside commit(), and commit() then renames the
  // cut-short file over the good one even though that flush failed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(file.errorString());
  if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
    const QString why =
        file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("short write");
    file.cancelWriting();
    fail(why);
  }
  if (!file.commit()) fail(file.errorString());
}

}  // namespace ludo

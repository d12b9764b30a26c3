/*
 * Deletes old files beside a given file that carry its name plus a dot and six letters or digits,
 * the form QSaveFile gives its temporaries.
 */
#include "platform/stale_temporaries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ludo {

void removeStaleTemporaries(const QString& filePath, std::chrono::seconds age) {
  const QFileInfo target(filePath);
  const QDir folder = target.dir();
  if (!folder.exists()) return;
  const QRegularExpression pattern(QStringLiteral("^") +
                                   QRegularExpression::escape(target.fileName()) +
                                   QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  // The age spares a save still being written: with 60 seconds, a file changed 10 seconds ago
  // stays.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-age.count());
  // The wildcard also lets through names like prefs.ini.bak, which the pattern then rejects.
  const QStringList names =
      folder.entryList({target.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
  for (const QString& name : names) {
    if (!pattern.match(name).hasMatch()) continue;
    const QFileInfo leftover(folder.filePath(name));
    // Failing to remove one only leaves it for the next save.
    if (leftover.lastModified().toUTC() < before) QFile::remove(leftover.filePath());
  }
}

}  // namespace ludo

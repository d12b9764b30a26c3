#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

namespace ludo {

// Keeps a second copy of the game off the first copy's documents: a lock file in the settings
// folder, held for as long as this object lives. A lock left by a copy that crashed names a
// process that no longer runs and is taken over.
class InstanceLock : public QObject {
 public:
  enum class Result {
    owned,          // this copy owns the documents
    heldElsewhere,  // another running copy does
    unavailable,    // no lock file can be made there (a read-only folder): nothing can be saved
  };

  // The lock beside `preferenceFile`: "<its folder>/<its base name>.lock".
  explicit InstanceLock(const QString& preferenceFile, QObject* parent = nullptr);

  Result acquire();
  const QString& path() const { return _path; }

 private:
  QString _path;
  QLockFile _file;
};

}  // namespace ludo

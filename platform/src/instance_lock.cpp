#include "platform/instance_lock.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace ludo {

namespace {

QString lockPathFor(const QString& preferenceFile) {
  const QFileInfo file(preferenceFile);
  return file.dir().filePath(file.completeBaseName() + QStringLiteral(".lock"));
}

}  // namespace

InstanceLock::InstanceLock(const QString& preferenceFile, QObject* parent)
    : QObject(parent), _path(lockPathFor(preferenceFile)), _file(_path) {
  // By default a lock older than 30 s counts as stale, which would let a second copy take
  // the lock of a first one that has simply been running for a while. A crashed copy's lock
  // is still recognised by its process id.
  _file.setStaleLockTime(0);
}

InstanceLock::Result InstanceLock::acquire() {
  if (_file.isLocked()) return Result::owned;
  QDir().mkpath(QFileInfo(_path).path());
  if (_file.tryLock(0)) return Result::owned;
  if (_file.error() == QLockFile::LockFailedError) return Result::heldElsewhere;
  qWarning().noquote() << QStringLiteral("Could not create the lock file %1.").arg(_path);
  return Result::unavailable;
}

}  // namespace ludo

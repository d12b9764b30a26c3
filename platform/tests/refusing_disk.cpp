/*
 * Makes writes run out of room in two ways: a lowered file size limit for the process, or a tiny
 * tmpfs that can be filled and emptied. Each is undone by its destructor. Check mounted() before
 * fill(), which otherwise writes into the ordinary folder.
 */
#include "refusing_disk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <unistd.h>
#include <csignal>

namespace ludo::testing {

namespace {

const char* kFiller = "filler";

}  // namespace

FileSizeLimit::FileSizeLimit(long bytes) {
  // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, the write
  // fails with EFBIG instead.
  _savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &_saved);
  rlimit limited = _saved;
  // Only the soft limit drops; the hard one stays, so the destructor can raise it again without
  // privileges.
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  // The limit goes back first, while SIGXFSZ is still ignored.
  setrlimit(RLIMIT_FSIZE, &_saved);
  std::signal(SIGXFSZ, _savedHandler);
}

SmallFileSystem::SmallFileSystem(const QString& folder, const char* size) : _folder(folder) {
  QDir().mkpath(folder);
  if (geteuid() != 0) return;
  const QByteArray options = QByteArray("size=") + size;
  _mounted =
      ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

SmallFileSystem::~SmallFileSystem() {
  // A lazy unmount succeeds even while files there are open.
  if (_mounted) ::umount2(QFile::encodeName(_folder).constData(), MNT_DETACH);
}

void SmallFileSystem::fill() {
  QFile filler(QDir(_folder).filePath(kFiller));
  // Unbuffered, so that a full disk shows at once as a short write.
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return;
  const QByteArray block(4096, 'f');
  while (filler.write(block) == block.size()) {
  }
  // The last partial block.
  while (filler.write(block.left(1)) == 1) {
  }
}

void SmallFileSystem::free() {
  QFile::remove(QDir(_folder).filePath(kFiller));
}

}  // namespace ludo::testing

#pragma once

#include <QString>

#include <sys/resource.h>

namespace ludo::testing {

// While it lives, this process cannot grow any file beyond `bytes`: a write past that point
// fails part-way, as on a full disk, for files of any folder and without privileges.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _saved{};
  void (*_savedHandler)(int) = nullptr;
};

// A small memory file system mounted on `folder` (root only; mounted() tells), unmounted when
// it goes. fill() takes every free byte, as a disk that has filled up.
class SmallFileSystem {
 public:
  SmallFileSystem(const QString& folder, const char* size);
  ~SmallFileSystem();
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return _mounted; }
  void fill();
  // Gives the filled space back.
  void free();

 private:
  QString _folder;
  bool _mounted = false;
};

}  // namespace ludo::testing

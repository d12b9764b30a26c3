#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ludo {

// Reading and replacing the game's own files in one piece.

// The bytes of the regular file at `path` (a symlink to one counts); none when nothing is
// there. StorageError when something else is there (a folder, a FIFO, a device: opening those
// can wait for ever or never end), when it cannot be read, or when it holds more than
// `maxBytes`.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes);

// Replaces the file at `path` with `bytes`, or fails with StorageError and leaves the old file
// as it was: a write the disk refuses part-way (full disk, size limit) never reaches the file.
void writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace ludo

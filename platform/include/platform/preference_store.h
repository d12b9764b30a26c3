#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace ludo {

// The persistent key/value store of small typed values: strings and booleans under string keys,
// kept in one INI file. Reads come from memory at once; each write reaches the disk before its
// task completes, and a write the disk refused fails with StorageError and leaves the previous
// value in place.
class PreferenceStore {
 public:
  // The file in the user's application-config folder.
  PreferenceStore();
  // The file at `filePath`; tests point it at a temporary folder.
  explicit PreferenceStore(QString filePath);

  static QString defaultFilePath();
  const QString& filePath() const { return _filePath; }

  std::optional<QString> readString(const QString& key) const;
  // None when absent; StorageError when the stored text is not a boolean.
  std::optional<bool> readBool(const QString& key) const;

  QCoro::Task<> writeString(const QString& key, const QString& value);
  QCoro::Task<> writeBool(const QString& key, bool value);
  QCoro::Task<> remove(const QString& key);

 private:
  void put(const QString& key, const std::optional<QString>& value);

  QString _filePath;
};

}  // namespace ludo

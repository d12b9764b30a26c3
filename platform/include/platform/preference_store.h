#pragma once

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

namespace ludo {

// The persistent key/value store of small typed values: strings and booleans under string keys,
// kept in one INI file that QSettings reads. The file is read once, on first use, and its values
// are kept in memory, so a read costs a lookup however large the file. Each write replaces the
// whole file before its task completes; a write the disk refused, even part-way, fails with
// StorageError and leaves both the file and the value in memory as they were.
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

  // The file's text for `values`, in the form QSettings' INI format reads back.
  static QByteArray iniText(const QMap<QString, QVariant>& values);

 private:
  void load() const;
  void put(const QString& key, const std::optional<QString>& value);

  QString _filePath;
  mutable bool _loaded = false;
  // The file is there but is not a regular file the game can read: its values are unknown, so
  // nothing is written over it.
  mutable bool _unreadable = false;
  mutable QMap<QString, QVariant> _values;
};

}  // namespace ludo

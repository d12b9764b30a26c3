#include "platform/preference_store.h"

#include "platform/stale_temporaries.h"
#include "platform/storage_error.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace ludo {

namespace {

const char* statusText(QSettings::Status status) {
  return status == QSettings::FormatError ? "format error" : "access error";
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(defaultFilePath()) {}

PreferenceStore::PreferenceStore(QString filePath) : _filePath(std::move(filePath)) {}

QString PreferenceStore::defaultFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .filePath("preferences.ini");
}

std::optional<QString> PreferenceStore::readString(const QString& key) const {
  QSettings settings(_filePath, QSettings::IniFormat);
  QVariant value = settings.value(key);
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

std::optional<bool> PreferenceStore::readBool(const QString& key) const {
  QSettings settings(_filePath, QSettings::IniFormat);
  QVariant value = settings.value(key);
  if (!value.isValid()) return std::nullopt;
  // Read back from the file a boolean is the text "true" or "false".
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  throw StorageError("The preference " + key.toStdString() + " is not a boolean.");
}

QCoro::Task<> PreferenceStore::writeString(const QString& key, const QString& value) {
  put(key, value);
  co_return;
}

QCoro::Task<> PreferenceStore::writeBool(const QString& key, bool value) {
  put(key, value ? QStringLiteral("true") : QStringLiteral("false"));
  co_return;
}

QCoro::Task<> PreferenceStore::remove(const QString& key) {
  put(key, std::nullopt);
  co_return;
}

void PreferenceStore::put(const QString& key, const std::optional<QString>& value) {
  // A write killed half-way leaves QSettings' temporary file, about the size of the settings.
  removeStaleTemporaries(_filePath);
  // A fresh QSettings per write: its status is sticky, and one refused write must not make
  // every later write look refused.
  QSettings settings(_filePath, QSettings::IniFormat);
  const QVariant previous = settings.value(key);
  if (value) {
    settings.setValue(key, *value);
  } else {
    settings.remove(key);
  }
  // QSettings writes a temporary file and renames it over the old one, so a crash mid-write
  // leaves the old file whole.
  settings.sync();
  const QSettings::Status status = settings.status();
  if (status == QSettings::NoError) return;

  // QSettings shares its unsaved changes between instances of one file: put the old value
  // back so the refused one is neither read nor written later.
  if (previous.isValid()) {
    settings.setValue(key, previous);
  } else {
    settings.remove(key);
  }
  throw StorageError("Could not save the preference " + key.toStdString() + " to " +
                     _filePath.toStdString() + " (" + statusText(status) + ").");
}

}  // namespace ludo

#include "data/local_store.h"

#include "ludo_core/document_text.h"
#include "ludo_core/match_state.h"
#include "platform/stale_temporaries.h"
#include "platform/storage_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ludo {

const Provider<LocalStore> storeProvider{"storeProvider",
                                         [](ProviderRef&) -> std::shared_ptr<LocalStore> {
                                           throw UnimplementedError("Override at bootstrap");
                                         }};

LocalStore::LocalStore(std::shared_ptr<PreferenceStore> prefs)
    : LocalStore(prefs, defaultFolder(prefs->filePath())) {}

LocalStore::LocalStore(std::shared_ptr<PreferenceStore> prefs, QString documentFolder)
    : _prefs(std::move(prefs)), _folder(std::move(documentFolder)) {}

QString LocalStore::key(const std::string& name) {
  return QString::fromUtf8(kPrefix) + QString::fromStdString(name);
}

QString LocalStore::defaultFolder(const QString& preferenceFile) {
  const QFileInfo file(preferenceFile);
  return file.dir().filePath(file.completeBaseName() + QStringLiteral("-documents"));
}

QString LocalStore::filePath(const std::string& name) const {
  return QDir(_folder).filePath(QString::fromStdString(name) + QStringLiteral(".json"));
}

QCoro::Task<> LocalStore::open() {
  co_return;
}

void LocalStore::writeFile(const std::string& name, const std::string& text) const {
  const QString path = filePath(name);
  const auto fail = [&](const QString& why) {
    throw StorageError("Could not save the document " + name + " to " + path.toStdString() + " (" +
                       why.toStdString() + ").");
  };
  if (!QDir().mkpath(_folder)) fail(QStringLiteral("cannot create the folder"));
  // A save killed half-way leaves its temporary file behind; the next save of the same
  // document sweeps it away.
  removeStaleTemporaries(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
  const QByteArray bytes = QByteArray::fromStdString(text);
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    fail(file.errorString());
  }
  if (!file.commit()) fail(file.errorString());
}

QCoro::Task<> LocalStore::write(std::string name, Json object) {
  writeFile(name, object.dump());
  // A document that an older version kept in the preference file moves out of it for good.
  if (_prefs->readString(key(name))) {
    QCoro::Task<> removing = _prefs->remove(key(name));
    try {
      co_await std::move(removing);
    } catch (const StorageError&) {
      // The file now holds the document and is read first; the old copy only takes room.
    }
  }
}

std::optional<std::string> LocalStore::readText(const std::string& name) const {
  QFile file(filePath(name));
  if (file.exists()) {
    if (!file.open(QIODevice::ReadOnly)) {
      throw StorageError("Could not read the document " + name + " from " +
                         file.fileName().toStdString() + " (" + file.errorString().toStdString() +
                         ").");
    }
    return file.readAll().toStdString();
  }
  const std::optional<QString> text = _prefs->readString(key(name));
  if (!text) return std::nullopt;
  return text->toStdString();
}

Json LocalStore::parse(const std::string& text, const std::string& name) {
  return parseDocument(text, name);
}

QCoro::Task<std::optional<Json>> LocalStore::read(std::string name) {
  const std::optional<std::string> text = readText(name);
  if (!text) co_return std::nullopt;
  co_return parse(*text, name);
}

QCoro::Task<> LocalStore::saveMatch(std::string id, const MatchState& state, bool verified) {
  Json match = Json::object();
  match["id"] = std::move(id);
  match["state"] = state.toJson();
  match["verified"] = verified;
  QCoro::Task<> writing = write(kMatch, std::move(match));
  co_await std::move(writing);
}

QCoro::Task<> LocalStore::remove() {
  QFile file(filePath(kMatch));
  if (file.exists() && !file.remove()) {
    throw StorageError("Could not remove the document match at " + file.fileName().toStdString() +
                       " (" + file.errorString().toStdString() + ").");
  }
  if (_prefs->readString(key(kMatch))) {
    QCoro::Task<> removing = _prefs->remove(key(kMatch));
    co_await std::move(removing);
  }
}

QCoro::Task<> LocalStore::setAside(std::string name) {
  const std::optional<std::string> text = readText(name);
  if (!text) co_return;
  writeFile(name + kBrokenSuffix, *text);
  QFile file(filePath(name));
  if (file.exists() && !file.remove()) {
    throw StorageError("Could not remove the document " + name + " at " +
                       file.fileName().toStdString() + " (" + file.errorString().toStdString() +
                       ").");
  }
  if (_prefs->readString(key(name))) {
    QCoro::Task<> removing = _prefs->remove(key(name));
    co_await std::move(removing);
  }
}

}  // namespace ludo

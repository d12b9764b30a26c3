#include "data/local_store.h"

#include "ludo_core/document_text.h"
#include "ludo_core/errors.h"
#include "ludo_core/match_state.h"
#include "platform/stale_temporaries.h"
#include "platform/storage_error.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

namespace {

constexpr const char* kUnsaved = "Progress could not be saved on this device.";

}  // namespace

void LocalStore::writeFile(const std::string& name, const std::string& text) const {
  const QString path = filePath(name);
  const auto fail = [&](const QString& why) {
    failStorage(kUnsaved, QStringLiteral("Could not save the document %1 to %2 (%3).")
                              .arg(QString::fromStdString(name), path, why));
  };
  // What could not be read back is not written.
  if (static_cast<qint64>(text.size()) > kMaxBytes) fail(QStringLiteral("too large"));
  if (!QDir().mkpath(_folder)) fail(QStringLiteral("cannot create the folder"));
  // A save killed half-way leaves its temporary file behind; the next save of the same
  // document sweeps it away.
  removeStaleTemporaries(path);
  writeWholeFile(path, QByteArray::fromStdString(text));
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
  if (const std::optional<QByteArray> bytes = readWholeFile(filePath(name), kMaxBytes)) {
    return bytes->toStdString();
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

SavedMatch LocalStore::decodeMatch(const Json& document) {
  const Json& stateJson = document.at("state");
  if (!stateJson.is_object()) throw DocumentError("The saved match has no state object.");
  return SavedMatch{
      .id = document.at("id").get<std::string>(),
      .state = MatchState::fromJson(stateJson),
      .verified = document.contains("verified") ? document.at("verified").get<bool>() : false,
  };
}

QCoro::Task<std::optional<SavedMatch>> LocalStore::loadMatch() {
  // A read error escapes from here: the document may be whole, so it stays.
  const std::optional<std::string> text = readText(kMatch);
  if (!text) co_return std::nullopt;
  std::optional<SavedMatch> saved;
  try {
    saved = decodeMatch(parse(*text, kMatch));
  } catch (const std::exception&) {
    // Text that does not decode can never become a match; it goes, so that it cannot keep the
    // player from the home screen at every start.
  }
  if (saved) co_return saved;
  QCoro::Task<> removing = remove();
  co_await std::move(removing);
  co_return std::nullopt;
}

QCoro::Task<> LocalStore::remove() {
  QFile file(filePath(kMatch));
  if (file.exists() && !file.remove()) {
    failStorage(kUnsaved, QStringLiteral("Could not remove the saved match at %1 (%2).")
                              .arg(file.fileName(), file.errorString()));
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
    failStorage(kUnsaved,
                QStringLiteral("Could not remove the document %1 at %2 (%3).")
                    .arg(QString::fromStdString(name), file.fileName(), file.errorString()));
  }
  if (_prefs->readString(key(name))) {
    QCoro::Task<> removing = _prefs->remove(key(name));
    co_await std::move(removing);
  }
}

}  // namespace ludo

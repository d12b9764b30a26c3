#include "data/local_store.h"

#include "ludo_core/match_state.h"

namespace ludo {

const Provider<LocalStore> storeProvider{"storeProvider",
                                         [](ProviderRef&) -> std::shared_ptr<LocalStore> {
                                           throw UnimplementedError("Override at bootstrap");
                                         }};

LocalStore::LocalStore(std::shared_ptr<PreferenceStore> prefs) : _prefs(std::move(prefs)) {}

QString LocalStore::key(const std::string& name) {
  return QString::fromUtf8(kPrefix) + QString::fromStdString(name);
}

QCoro::Task<> LocalStore::open() {
  co_return;
}

QCoro::Task<> LocalStore::write(std::string name, Json object) {
  QCoro::Task<> writing = _prefs->writeString(key(name), QString::fromStdString(object.dump()));
  co_await std::move(writing);
}

QCoro::Task<std::optional<Json>> LocalStore::read(std::string name) {
  const std::optional<QString> text = _prefs->readString(key(name));
  if (!text) co_return std::nullopt;
  Json document = Json::parse(text->toStdString());
  if (!document.is_object()) {
    throw Json::type_error::create(
        302, "the document " + name + " must be an object, but is " + document.type_name(),
        nullptr);
  }
  co_return document;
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
  QCoro::Task<> removing = _prefs->remove(key(kMatch));
  co_await std::move(removing);
}

}  // namespace ludo

#pragma once

#include "ludo_core/json.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace ludo {

class MatchState;

// The app's persistent documents (the saved match, the local records), each one JSON object
// kept as compact text under "data." + its name in the preference store. Nothing is cached:
// every read goes to the preference store. The document operations are virtual so that a test
// can hold a write back and see what happens while it waits.
class LocalStore {
 public:
  static constexpr const char* kPrefix = "data.";
  static constexpr const char* kMatch = "match";

  explicit LocalStore(std::shared_ptr<PreferenceStore> prefs);
  virtual ~LocalStore() = default;

  // The preference store, also used directly for the plain settings.
  PreferenceStore& prefs() const { return *_prefs; }
  const std::shared_ptr<PreferenceStore>& prefsHandle() const { return _prefs; }

  // Nothing to do; start-up awaits it once before handing the store out.
  QCoro::Task<> open();
  // Replaces the document `name` with `object` (keys kept in their order); StorageError on failure.
  virtual QCoro::Task<> write(std::string name, Json object);
  // None when never written; Json::parse_error when the text is not JSON,
  // Json::type_error when it is not an object.
  virtual QCoro::Task<std::optional<Json>> read(std::string name);
  // The one saved match: {"id", "state", "verified"} in that order, replacing any earlier one.
  QCoro::Task<> saveMatch(std::string id, const MatchState& state, bool verified);
  // Forgets the saved match; records and settings stay.
  virtual QCoro::Task<> remove();

  static QString key(const std::string& name);

 private:
  std::shared_ptr<PreferenceStore> _prefs;
};

// The one LocalStore; start-up overrides it, so its own factory throws UnimplementedError.
extern const Provider<LocalStore> storeProvider;

}  // namespace ludo

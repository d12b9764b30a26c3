#pragma once

#include "ludo_core/document_text.h"
#include "ludo_core/json.h"
#include "ludo_core/match_state.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace ludo {

// The saved match as the store hands it out: read, decoded and checked.
struct SavedMatch {
  std::string id;
  MatchState state;
  bool verified = false;
};

// The app's persistent documents (the saved match, the local records), each one JSON object
// kept as compact text. Each document has a file of its own in the documents folder beside the
// preference file, written whole or not at all, so a damaged document can never take the plain
// settings down with it. Documents that older versions kept under "data." + name in the
// preference store are still read from there until they are next written or removed. Nothing is
// cached: every read goes to the disk. Only regular files of at most kMaxBytes are read, and
// nothing larger is written. The document operations are virtual so that a test can hold a
// write back and see what happens while it waits.
class LocalStore {
 public:
  static constexpr const char* kPrefix = "data.";
  static constexpr const char* kMatch = "match";
  // Objects and lists nested deeper than this are refused (see parseDocument).
  static constexpr int kMaxDepth = kMaxDocumentDepth;
  // No document play writes comes near this (a records document of 40,000 matches is about
  // 1 MB); a larger file is not one of the game's.
  static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

  // Documents in the folder beside the preference file (see defaultFolder).
  explicit LocalStore(std::shared_ptr<PreferenceStore> prefs);
  LocalStore(std::shared_ptr<PreferenceStore> prefs, QString documentFolder);
  virtual ~LocalStore() = default;

  // The preference store, also used directly for the plain settings.
  PreferenceStore& prefs() const { return *_prefs; }
  const std::shared_ptr<PreferenceStore>& prefsHandle() const { return _prefs; }

  // Nothing to do; start-up awaits it once before handing the store out.
  QCoro::Task<> open();
  // Replaces the document `name` with `object` (keys kept in their order); StorageError on failure.
  virtual QCoro::Task<> write(std::string name, Json object);
  // None when never written; Json::parse_error when the text is not JSON or nests deeper than
  // kMaxDepth, Json::type_error when it is not an object, StorageError when the file cannot
  // be read.
  virtual QCoro::Task<std::optional<Json>> read(std::string name);
  // The one saved match: {"id", "state", "verified"} in that order, replacing any earlier one.
  QCoro::Task<> saveMatch(std::string id, const MatchState& state, bool verified);
  // The saved match; none when there is none. A saved match whose text was read but does not
  // decode into a match can never become one: it is removed, and none is the result. A file
  // that cannot be read (StorageError) is left as it is for a later run.
  QCoro::Task<std::optional<SavedMatch>> loadMatch();
  // The match of a saved-match document; throws when the document is not one.
  static SavedMatch decodeMatch(const Json& document);
  // Forgets the saved match; records and settings stay.
  virtual QCoro::Task<> remove();
  // Moves the stored text of `name`, whatever it holds, to the backup document name +
  // kBrokenSuffix, so that a fresh document can take its place without losing what was there.
  QCoro::Task<> setAside(std::string name);
  static constexpr const char* kBrokenSuffix = ".broken";

  // The stored text of `name` (its file, else its old preference key); none when absent;
  // StorageError when the file cannot be read or is not a regular file of at most kMaxBytes.
  std::optional<std::string> readText(const std::string& name) const;
  // Parses a document's text with the depth bound of read.
  static Json parse(const std::string& text, const std::string& name);

  // The old preference key of a document.
  static QString key(const std::string& name);
  // "<preference file's folder>/<its base name>-documents".
  static QString defaultFolder(const QString& preferenceFile);
  const QString& folder() const { return _folder; }
  QString filePath(const std::string& name) const;

 private:
  void writeFile(const std::string& name, const std::string& text) const;

  std::shared_ptr<PreferenceStore> _prefs;
  QString _folder;
};

// The one LocalStore; start-up overrides it, so its own factory throws UnimplementedError.
extern const Provider<LocalStore> storeProvider;

}  // namespace ludo

/*
 * Runs LocalStore against a real temporary directory and checks the files it leaves, the
 * preference file beside them and the errors that reach the caller. The fixture joins one
 * PreferenceStore and one LocalStore, so a test can plant raw text through either and read it back
 * through the store. Calls that return tasks are finished by waitForTask before the next step, and
 * a failure is rethrown there. The refused-save tests share one routine and differ only in how
 * they make the disk refuse.
 */
#include "data/local_store.h"

#include "ludo_core/match_state.h"
#include "ludo_core/player_stats.h"
#include "platform/storage_error.h"
#include "platform/wait_for_task.h"
#include "refusing_disk.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <optional>

namespace ludo {
namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  // Seats 0 and 2 play, Ada holds seat 0, and the bot flag is set for seat 2 alone. Equal rules
  // give equal states, so a test can compare a loaded state with a fresh call.
  MatchState match(Ruleset rules = Ruleset::varnesian) const {
    return MatchState::newGame({0, 2}, "Ada", 0, rules, {false, false, true, false});
  }

  // Puts `text` in the document's file as a damaged disk or a hand edit would leave it.
  void writeFile(const std::string& name, const QByteArray& text) {
    // The store may not have written yet, so its folder may be absent; mkpath also succeeds when
    // the folder is already there.
    ASSERT_TRUE(QDir().mkpath(_store.folder()));
    QFile file(_store.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QFile closes when the helper returns, which flushes the bytes before the test reads them
    // through the store.
    file.write(text);
  }
  QByteArray fileBytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Declared first because the members below build their paths from it; it is also destroyed last,
  // after the store and preferences that use the directory.
  QTemporaryDir _dir;
  std::shared_ptr<PreferenceStore> _prefs =
      std::make_shared<PreferenceStore>(_dir.filePath("prefs.ini"));
  // Shares _prefs with the tests, so they see the same preferences that the store falls back on
  // for documents of the old place.
  LocalStore _store{_prefs};
};

TEST_F(LocalStoreTest, DocumentsRoundTripInKeyOrderUnderTheirWholeName) {
  waitForTask(_store.open());
  // A document that was never written is an empty result, not an error.
  EXPECT_EQ(waitForTask(_store.read("stats.classic.medium.2")), std::nullopt);

  Json records = Json::object();
  records["ids"] = Json::array({"m2", "m1"});
  records["stats"] = PlayerStats{.games = 2, .wins = 1}.toJson();
  waitForTask(_store.write("stats.classic.medium.2", records));

  EXPECT_EQ(_store.readText("stats.classic.medium.2"), records.dump());
  // The folder name comes from the preference file: prefs.ini gives prefs-documents. The dots of
  // the document's name stay, and .json is added after them.
  EXPECT_TRUE(QFile::exists(_dir.filePath("prefs-documents/stats.classic.medium.2.json")));
  const auto back = waitForTask(_store.read("stats.classic.medium.2"));
  ASSERT_TRUE(back.has_value());
  // Comparing the dumped text checks the order of the keys as well as their values.
  EXPECT_EQ(back->dump(), records.dump());
  EXPECT_EQ(back->begin().key(), "ids");
  // Taking the last dotted part for a file suffix would make this name and the one ending in .2
  // share a file.
  EXPECT_EQ(waitForTask(_store.read("stats.classic.medium")), std::nullopt);
}

TEST_F(LocalStoreTest, SavedMatchIsOneCompactObjectOfIdStateVerified) {
  // The second save has another id, ruleset and flag, so the checks below also prove that it
  // replaced the first one whole.
  waitForTask(_store.saveMatch("local-1", match(Ruleset::varnesian), false));
  waitForTask(_store.saveMatch("local-2", match(Ruleset::classic), true));

  const QString text = QString::fromStdString(_store.readText("match").value());
  EXPECT_TRUE(text.startsWith(R"({"id":"local-2","state":{)")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(R"(},"verified":true})")) << text.toStdString();
  const Json saved = waitForTask(_store.read("match")).value();
  EXPECT_EQ(text.toStdString(), saved.dump());  // compact: no added white space
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(MatchState::fromJson(saved["state"]), match(Ruleset::classic));
}

TEST_F(LocalStoreTest, RemoveDropsOnlyTheSavedMatch) {
  // Removing when nothing is saved has to succeed quietly.
  waitForTask(_store.remove());
  EXPECT_EQ(waitForTask(_store.read("match")), std::nullopt);

  waitForTask(_store.saveMatch("local-1", match(), false));
  // A record document and two preferences sit beside the match, to show that the removal reaches
  // neither the other documents nor the settings.
  waitForTask(_store.write("stats.varnesian.medium.1", Json{{"ids", Json::array()}}));
  waitForTask(_prefs->writeBool("sound", false));
  waitForTask(_prefs->writeString("skin", "aurora"));
  waitForTask(_store.remove());

  EXPECT_EQ(waitForTask(_store.read("match")), std::nullopt);
  EXPECT_TRUE(waitForTask(_store.read("stats.varnesian.medium.1")).has_value());
  EXPECT_EQ(_prefs->readBool("sound"), false);
  EXPECT_EQ(_prefs->readString("skin"), "aurora");
}

TEST_F(LocalStoreTest, UnreadableDocumentsFailAndStayAsTheyAre) {
  // Separates text that is not JSON at all from valid JSON whose top level is not an object; the
  // two fail with different exception types.
  struct Case {
    const char* text;
    bool parseError;
  };
  for (const Case& c : {Case{"{\"id\":", true}, Case{"not json", true}, Case{"[1,2]", false},
                        Case{"\"match\"", false}, Case{"null", false}}) {
    SCOPED_TRACE(c.text);
    writeFile("match", c.text);
    if (c.parseError) {
      EXPECT_THROW(waitForTask(_store.read("match")), Json::parse_error);
    } else {
      EXPECT_THROW(waitForTask(_store.read("match")), Json::type_error);
    }
    // readText does not parse, so it can show that the failed read neither removed nor rewrote the
    // file.
    EXPECT_EQ(_store.readText("match"), c.text);
  }
}

TEST_F(LocalStoreTest, DocumentsStayOutOfThePreferenceFile) {
  waitForTask(_prefs->writeBool("sound", false));
  waitForTask(_prefs->writeString("skin", "aurora"));
  waitForTask(_prefs->writeString("profile.name", "Ada"));
  // Taken after the last preference write, so any later difference in the bytes would come from
  // saving documents.
  const QByteArray settings = fileBytes(_prefs->filePath());
  waitForTask(_store.saveMatch("local-1", match(), false));
  waitForTask(_store.write("stats.varnesian.medium.1", Json{{"ids", Json::array()}}));
  EXPECT_EQ(fileBytes(_prefs->filePath()), settings);

  // A save cut short spoils its own document and nothing else.
  QFile file(_store.filePath("match"));
  // Half of a compact object has lost its closing brace, so what is left cannot parse.
  ASSERT_TRUE(file.resize(file.size() / 2));
  EXPECT_THROW(waitForTask(_store.read("match")), Json::parse_error);
  EXPECT_EQ(_prefs->readBool("sound"), false);
  EXPECT_EQ(_prefs->readString("skin"), "aurora");
  EXPECT_EQ(_prefs->readString("profile.name"), "Ada");
  EXPECT_TRUE(waitForTask(_store.read("stats.varnesian.medium.1")).has_value());
}

// Players who saved with an older version have their documents in the preference file.
TEST_F(LocalStoreTest, DocumentsOfTheOldPlaceAreReadThenMovedOut) {
  const Json records{{"ids", {"m1"}}, {"stats", PlayerStats{.games = 1}.toJson()}};
  // In the old place a document is a preference string whose key is "data." followed by the
  // document's name.
  waitForTask(
      _prefs->writeString("data.stats.classic.medium.1", QString::fromStdString(records.dump())));
  waitForTask(_prefs->writeString("data.match", R"({"id":"m1","state":{},"verified":false})"));
  waitForTask(_prefs->writeString("skin", "aurora"));

  // With no file of that name, read falls back to the preference entry.
  EXPECT_EQ(waitForTask(_store.read("stats.classic.medium.1")), records);
  EXPECT_EQ(waitForTask(_store.read("match")).value().at("id"), "m1");

  Json counted = records;
  counted["ids"].push_back("m2");
  waitForTask(_store.write("stats.classic.medium.1", counted));
  EXPECT_EQ(waitForTask(_store.read("stats.classic.medium.1")), counted);
  // The write put the new text in a file and dropped the old entry, so only one copy is left.
  EXPECT_EQ(_prefs->readString("data.stats.classic.medium.1"), std::nullopt);

  // The match was never rewritten, so it still lives in the preferences. The removal must clear
  // that entry too, or the next read would fall back to it and bring the match back.
  waitForTask(_store.remove());
  EXPECT_EQ(waitForTask(_store.read("match")), std::nullopt);
  EXPECT_EQ(_prefs->readString("data.match"), std::nullopt);
  EXPECT_EQ(_prefs->readString("skin"), "aurora");
}

TEST_F(LocalStoreTest, DeeplyNestedDocumentsAreRefusedAsUnreadable) {
  struct Case {
    int depth;  // levels of nesting under the key
    bool readable;
  };
  // The outer object is a level of its own. With kMaxDepth - 1 levels under the key the whole
  // document is exactly kMaxDepth deep and is read; one more level is refused. The last case lies
  // far past the limit and must end in the same parse_error.
  for (const Case& c : {Case{LocalStore::kMaxDepth - 1, true}, Case{LocalStore::kMaxDepth, false},
                        Case{60000, false}}) {
    SCOPED_TRACE(c.depth);
    // Arrays and objects both count as levels, so each depth is tried with either kind.
    for (const char* brackets : {"[]", "{}"}) {
      std::string nested;
      for (int level = 0; level < c.depth; ++level) {
        // At depth 2 the loops build [[0]] or {"k":{"k":0}}.
        nested += brackets[0] == '[' ? "[" : "{\"k\":";
      }
      nested += "0";
      for (int level = 0; level < c.depth; ++level) nested += brackets[1];
      writeFile("match", QByteArray::fromStdString(R"({"id":"m","state":)" + nested + "}"));
      if (c.readable) {
        EXPECT_TRUE(waitForTask(_store.read("match")).has_value());
      } else {
        EXPECT_THROW(waitForTask(_store.read("match")), Json::parse_error);
      }
    }
  }
}

TEST_F(LocalStoreTest, AWriteSweepsAwayTemporariesOfInterruptedSaves) {
  ASSERT_TRUE(QDir().mkpath(_store.folder()));
  const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
  // The flag `old` sets the file's time back by an hour; `swept` is whether the file must be gone
  // after the two writes.
  struct Leftover {
    QString path;
    bool old;
    bool swept;
  };
  // A temporary is named after its target plus a dot and six characters. Matching name and age
  // must both hold: Ef34Gh fits by name but is fresh, while .bak is old but has the wrong ending.
  const std::vector<Leftover> files{
      {_store.filePath("match") + ".Ab12Cd", true, true},
      {_prefs->filePath() + ".Zz9Yx8", true, true},
      {_store.filePath("match") + ".Ef34Gh", false, false},  // a save running right now
      {_store.filePath("match") + ".bak", true, false},      // not a save's temporary
      {_store.filePath("stats") + ".Ij56Kl", true, false},   // another document's, left for it
  };
  for (const Leftover& leftover : files) {
    QFile file(leftover.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.flush();  // a later flush would stamp the file anew
    if (leftover.old) {
      // QFile can set the time only while the file is open, so this comes before the handle
      // closes.
      ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
  }
  // Two writes are needed because each sweeps only the leftovers of its own target: this one those
  // of the match, the next those of the preference file.
  waitForTask(_store.saveMatch("local-1", match(), false));
  waitForTask(_prefs->writeString("skin", "aurora"));
  for (const Leftover& leftover : files) {
    EXPECT_EQ(QFile::exists(leftover.path), !leftover.swept) << leftover.path.toStdString();
  }
}

TEST_F(LocalStoreTest, SetAsideKeepsTheTextAndFreesTheName) {
  writeFile("stats.classic.medium.1", "{\"ids\": [1, ");
  // The planted text is cut off and would not parse, so setting aside has to work on the raw text.
  waitForTask(_store.setAside("stats.classic.medium.1"));
  EXPECT_EQ(_store.readText("stats.classic.medium.1"), std::nullopt);
  EXPECT_EQ(_store.readText("stats.classic.medium.1.broken"), "{\"ids\": [1, ");

  // From the old place as well.
  waitForTask(_prefs->writeString("data.stats.classic.hard.1", "garbage"));
  // The preference entry has to go as well, or the name would still be found through the fallback.
  waitForTask(_store.setAside("stats.classic.hard.1"));
  EXPECT_EQ(_store.readText("stats.classic.hard.1"), std::nullopt);
  EXPECT_EQ(_prefs->readString("data.stats.classic.hard.1"), std::nullopt);
  EXPECT_EQ(_store.readText("stats.classic.hard.1.broken"), "garbage");
}

TEST_F(LocalStoreTest, RefusedWriteReachesTheCaller) {
  // A plain file stands where the store needs a folder, so creating anything below it fails, for
  // root too.
  QFile blocker(_dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  LocalStore store(std::make_shared<PreferenceStore>(_dir.filePath("blocked/prefs.ini")));
  EXPECT_THROW(waitForTask(store.saveMatch("local-1", match(), false)), StorageError);
  // The refused save leaves no partial document: the match reads as absent.
  EXPECT_EQ(waitForTask(store.read("match")), std::nullopt);
}

// A full disk once left an empty saved match behind a save that reported success. Each kind of
// document keeps its old text when the disk refuses the new one part-way.
void expectRefusedSavesKeepTheDocuments(LocalStore& store, const std::function<void()>& refuse,
                                        const std::function<void()>& allow) {
  const MatchState first =
      MatchState::newGame({0, 2}, "Ada", 0, Ruleset::classic, {false, false, true, false});
  waitForTask(store.saveMatch("local-1", first, false));
  const Json records{{"ids", {"m1"}}, {"stats", PlayerStats{.games = 1}.toJson()}};
  waitForTask(store.write("stats.classic.medium.1", records));
  // The raw text is kept so that the later comparison is exact, not just equal after parsing.
  const std::string matchText = store.readText("match").value();

  // Differs from the first match in seats, name, player and rules, so any part of it that reached
  // the file would show.
  const MatchState second =
      MatchState::newGame({0, 1}, "Bea", 1, Ruleset::varnesian, {false, false, false, false});
  Json grown = records;
  grown["ids"].push_back("m2");
  // Refusal starts only now, because both documents must already be stored for there to be old
  // text to keep.
  refuse();
  const std::vector<std::pair<const char*, std::function<void()>>> saves{
      {"match", [&] { waitForTask(store.saveMatch("local-2", second, false)); }},
      {"records", [&] { waitForTask(store.write("stats.classic.medium.1", grown)); }},
  };
  for (const auto& [what, save] : saves) {
    SCOPED_TRACE(what);
    // The exception is caught by hand because its message is checked too: it must not contain the
    // store's folder. ADD_FAILURE does not leave the function, so the second save is still tried
    // and allow() still runs.
    try {
      save();
      ADD_FAILURE() << "a save the disk refused was reported as done";
    } catch (const StorageError& error) {
      EXPECT_FALSE(QString::fromUtf8(error.what()).contains(store.folder())) << error.what();
    }
  }
  allow();
  EXPECT_EQ(store.readText("match"), matchText);
  EXPECT_EQ(waitForTask(store.read("stats.classic.medium.1")), records);
  EXPECT_EQ(waitForTask(store.loadMatch()).value().id, "local-1");
}

TEST_F(LocalStoreTest, SavesCutShortByAFileSizeLimitKeepTheOldDocuments) {
  // The optional lets the limit begin at refuse() and end at allow(); if a step throws in between,
  // leaving the test ends it as well.
  std::optional<testing::FileSizeLimit> limit;
  expectRefusedSavesKeepTheDocuments(
      _store, [&] { limit.emplace(16); }, [&] { limit.reset(); });
}

TEST_F(LocalStoreTest, SavesToAFullDiskKeepTheOldDocuments) {
  testing::SmallFileSystem disk(_dir.filePath("small"), "200k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  // Built after the mount with its preference file inside it, so the documents land on the small
  // disk as well.
  LocalStore store(std::make_shared<PreferenceStore>(_dir.filePath("small/prefs.ini")));
  expectRefusedSavesKeepTheDocuments(
      store, [&] { disk.fill(); }, [&] { disk.free(); });
}

// A FIFO in place of a document once froze the splash, a link to /dev/zero filled the memory:
// only regular files of a size a document can have are read, and none is removed for it.
TEST_F(LocalStoreTest, AnythingButASmallRegularFileIsUnreadableAndStays) {
  ASSERT_TRUE(QDir().mkpath(_store.folder()));
  const QString path = _store.filePath("match");
  // The oversized text is blanks followed by {}, which is valid JSON, so only its size can be the
  // reason to refuse it.
  const std::vector<std::pair<const char*, std::function<void()>>> cases{
      {"fifo", [&] { ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
      {"link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
      {"folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }},
      {"too large", [&] { writeFile("match", QByteArray(LocalStore::kMaxBytes + 1, ' ') + "{}"); }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    make();
    const QFileInfo before(path);
    EXPECT_THROW(_store.readText("match"), StorageError);
    EXPECT_THROW(waitForTask(_store.loadMatch()), StorageError);
    const QFileInfo after(path);
    EXPECT_TRUE(after.exists() || after.isSymLink());
    EXPECT_EQ(after.size(), before.size());
    // QFile::remove clears the FIFO, link or file, and the next line clears the folder, so the
    // path is free for the next case. Removing the link first keeps the recursive removal away
    // from its target.
    QFile::remove(path);
    QDir(path).removeRecursively();
  }
  // The largest document that is read is also the largest that is written.
  Json huge{{"ids", std::string(LocalStore::kMaxBytes, 'x')}};
  // The string alone is kMaxBytes long, so with its key and quotes the document is over the limit.
  EXPECT_THROW(waitForTask(_store.write("stats.classic.medium.1", huge)), StorageError);
  EXPECT_EQ(_store.readText("stats.classic.medium.1"), std::nullopt);
}

TEST_F(LocalStoreTest, LoadMatchRemovesOnlyTextThatDoesNotDecode) {
  EXPECT_EQ(waitForTask(_store.loadMatch()), std::nullopt);

  waitForTask(_store.saveMatch("local-1", match(), true));
  const std::optional<SavedMatch> saved = waitForTask(_store.loadMatch());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, "local-1");
  EXPECT_EQ(saved->state, match());
  EXPECT_TRUE(saved->verified);

  // This parses as an object but has an empty state and no verified flag. Such a match is dropped
  // and reported as none, while a file that cannot be read raises StorageError and stays.
  writeFile("match", R"({"id":"local-1","state":{}})");
  EXPECT_EQ(waitForTask(_store.loadMatch()), std::nullopt);
  EXPECT_EQ(_store.readText("match"), std::nullopt);

  // Only a user whom permissions bind can meet a file he cannot read; root reads it anyway.
  if (geteuid() != 0) {
    waitForTask(_store.saveMatch("local-1", match(), false));
    // An empty permission set takes away reading even from the owner.
    ASSERT_TRUE(QFile::setPermissions(_store.filePath("match"), QFileDevice::Permissions()));
    EXPECT_THROW(waitForTask(_store.loadMatch()), StorageError);
    ASSERT_TRUE(QFile::setPermissions(_store.filePath("match"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Loading works again once the permissions are back, which proves that the failed load did not
    // delete the match.
    EXPECT_EQ(waitForTask(_store.loadMatch()).value().id, "local-1");
  }
}

TEST_F(LocalStoreTest, ProviderMustBeBoundAtStartUp) {
  ProviderContainer container;
  try {
    // Nothing is bound yet, so the read must throw instead of creating a store with a location of
    // its own.
    container.read(storeProvider);
    FAIL() << "the provider built a store by itself";
  } catch (const UnimplementedError& error) {
    EXPECT_STREQ(error.what(), "Override at bootstrap");
  }
  auto store = std::make_shared<LocalStore>(_prefs);
  container.override(storeProvider, store);
  // Shared pointers compare by address, so this asks for the very store that was bound, not an
  // equal one.
  EXPECT_EQ(container.read(storeProvider), store);
}

}  // namespace
}  // namespace ludo

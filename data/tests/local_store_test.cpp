#include "data/local_store.h"

#include "ludo_core/match_state.h"
#include "ludo_core/player_stats.h"
#include "platform/storage_error.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace ludo {
namespace {

class LocalStoreTest : public ::testing::Test {
 protected:
  MatchState match(Ruleset rules = Ruleset::varnesian) const {
    return MatchState::newGame({0, 2}, "Ada", 0, rules, {false, false, true, false});
  }

  QTemporaryDir _dir;
  std::shared_ptr<PreferenceStore> _prefs =
      std::make_shared<PreferenceStore>(_dir.filePath("prefs.ini"));
  LocalStore _store{_prefs};
};

TEST_F(LocalStoreTest, DocumentsRoundTripInKeyOrderUnderTheirWholeName) {
  waitForTask(_store.open());
  EXPECT_EQ(waitForTask(_store.read("stats.classic.medium.2")), std::nullopt);

  Json records = Json::object();
  records["ids"] = Json::array({"m2", "m1"});
  records["stats"] = PlayerStats{.games = 2, .wins = 1}.toJson();
  waitForTask(_store.write("stats.classic.medium.2", records));

  EXPECT_EQ(_prefs->readString("data.stats.classic.medium.2"),
            QString::fromStdString(records.dump()));
  const auto back = waitForTask(_store.read("stats.classic.medium.2"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->dump(), records.dump());
  EXPECT_EQ(back->begin().key(), "ids");
  EXPECT_EQ(waitForTask(_store.read("stats.classic.medium")), std::nullopt);
}

TEST_F(LocalStoreTest, SavedMatchIsOneCompactObjectOfIdStateVerified) {
  waitForTask(_store.saveMatch("local-1", match(Ruleset::varnesian), false));
  waitForTask(_store.saveMatch("local-2", match(Ruleset::classic), true));

  const QString text = _prefs->readString("data.match").value();
  EXPECT_TRUE(text.startsWith(R"({"id":"local-2","state":{)")) << text.toStdString();
  EXPECT_TRUE(text.endsWith(R"(},"verified":true})")) << text.toStdString();
  const Json saved = waitForTask(_store.read("match")).value();
  EXPECT_EQ(text.toStdString(), saved.dump());  // compact: no added white space
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(MatchState::fromJson(saved["state"]), match(Ruleset::classic));
}

TEST_F(LocalStoreTest, RemoveDropsOnlyTheSavedMatch) {
  waitForTask(_store.remove());
  EXPECT_EQ(waitForTask(_store.read("match")), std::nullopt);

  waitForTask(_store.saveMatch("local-1", match(), false));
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
  struct Case {
    const char* text;
    bool parseError;
  };
  for (const Case& c : {Case{"{\"id\":", true}, Case{"not json", true}, Case{"[1,2]", false},
                        Case{"\"match\"", false}, Case{"null", false}}) {
    SCOPED_TRACE(c.text);
    waitForTask(_prefs->writeString("data.match", c.text));
    if (c.parseError) {
      EXPECT_THROW(waitForTask(_store.read("match")), Json::parse_error);
    } else {
      EXPECT_THROW(waitForTask(_store.read("match")), Json::type_error);
    }
    EXPECT_EQ(_prefs->readString("data.match"), c.text);
  }
}

TEST_F(LocalStoreTest, RefusedWriteReachesTheCaller) {
  QFile blocker(_dir.filePath("blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  LocalStore store(std::make_shared<PreferenceStore>(_dir.filePath("blocked/prefs.ini")));
  EXPECT_THROW(waitForTask(store.saveMatch("local-1", match(), false)), StorageError);
  EXPECT_EQ(waitForTask(store.read("match")), std::nullopt);
}

TEST_F(LocalStoreTest, ProviderMustBeBoundAtStartUp) {
  ProviderContainer container;
  try {
    container.read(storeProvider);
    FAIL() << "the provider built a store by itself";
  } catch (const UnimplementedError& error) {
    EXPECT_STREQ(error.what(), "Override at bootstrap");
  }
  auto store = std::make_shared<LocalStore>(_prefs);
  container.override(storeProvider, store);
  EXPECT_EQ(container.read(storeProvider), store);
}

}  // namespace
}  // namespace ludo

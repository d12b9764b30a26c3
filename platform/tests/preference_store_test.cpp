#include "platform/preference_store.h"

#include "platform/storage_error.h"
#include "platform/wait_for_task.h"
#include "refusing_disk.h"
#include "save_loop.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <functional>
#include <optional>

namespace ludo {
namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  QString path(const QString& name = "prefs.ini") const { return _dir.filePath(name); }
  QTemporaryDir _dir;
};

TEST_F(PreferenceStoreTest, KeepsStringsAndBooleansAcrossInstances) {
  {
    PreferenceStore store(path());
    EXPECT_EQ(store.readString("profile.name"), std::nullopt);
    EXPECT_EQ(store.readBool("sound"), std::nullopt);
    waitForTask(store.writeString("profile.name", "Ada, \"the\" = player"));
    waitForTask(store.writeBool("sound", false));
    waitForTask(store.writeBool("haptics", true));
    waitForTask(store.writeString("data.match", R"({"id":"m1","verified":false})"));
    EXPECT_EQ(store.readBool("sound"), false);
  }
  // The file alone, read by a store that shares nothing in memory with the writer.
  QTemporaryDir other;
  const QString copy = other.filePath("copy.ini");
  ASSERT_TRUE(QFile::copy(path(), copy));
  PreferenceStore store(copy);
  EXPECT_EQ(store.readString("profile.name"), "Ada, \"the\" = player");
  EXPECT_EQ(store.readBool("sound"), false);
  EXPECT_EQ(store.readBool("haptics"), true);
  EXPECT_EQ(store.readString("data.match"), R"({"id":"m1","verified":false})");
}

TEST_F(PreferenceStoreTest, RemoveForgetsOneKey) {
  PreferenceStore store(path());
  waitForTask(store.writeString("data.match", "{}"));
  waitForTask(store.writeString("skin", "aurora"));
  waitForTask(store.remove("data.match"));
  waitForTask(store.remove("never.written"));
  EXPECT_EQ(PreferenceStore(path()).readString("data.match"), std::nullopt);
  EXPECT_EQ(PreferenceStore(path()).readString("skin"), "aurora");
}

TEST_F(PreferenceStoreTest, BooleanReadOfOtherTextFails) {
  PreferenceStore store(path());
  waitForTask(store.writeString("sound", "loud"));
  EXPECT_THROW(store.readBool("sound"), StorageError);
}

TEST_F(PreferenceStoreTest, WriteWhereNoFileCanBeMadeFails) {
  // A regular file where the folder should be: refused even for root.
  QFile blocker(path("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  PreferenceStore store(path("blocker/prefs.ini"));
  EXPECT_THROW(waitForTask(store.writeString("skin", "aurora")), StorageError);
  EXPECT_THROW(waitForTask(store.writeBool("sound", true)), StorageError);
  EXPECT_EQ(store.readString("skin"), std::nullopt);
}

TEST_F(PreferenceStoreTest, RefusedWriteIsNotSavedLater) {
  const QString folder = path("prefs");
  ASSERT_TRUE(QDir().mkpath(folder));
  PreferenceStore store(folder + "/prefs.ini");
  waitForTask(store.writeString("skin", "pearl"));

  // Take the folder away so the next write cannot land, then bring it back.
  ASSERT_TRUE(QDir().rename(folder, path("moved")));
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_THROW(waitForTask(store.writeString("skin", "aurora")), StorageError);
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(QDir().rename(path("moved"), folder));

  // A later successful write must not carry the refused value to disk.
  waitForTask(store.writeString("profile.name", "Ada"));
  EXPECT_EQ(store.readString("skin"), "pearl");
  QTemporaryDir other;
  ASSERT_TRUE(QFile::copy(folder + "/prefs.ini", other.filePath("copy.ini")));
  EXPECT_EQ(PreferenceStore(other.filePath("copy.ini")).readString("skin"), "pearl");
  EXPECT_EQ(PreferenceStore(other.filePath("copy.ini")).readString("profile.name"), "Ada");
}

TEST_F(PreferenceStoreTest, KilledSaveLeavesAWholeValue) {
  const QString file = path();
  long lastSeen = -1;
  for (int round = 0; round < 6; ++round) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--save-loop", file});
    ASSERT_TRUE(child.waitForStarted(5000));
    // Each save is synced to disk, which may stall for many seconds on a machine busy writing.
    ASSERT_TRUE(child.waitForReadyRead(60000)) << "the save loop never saved";
    // Let it get well into later saves, a little longer each round.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 40 + 37 * round) QCoreApplication::processEvents();
    child.kill();  // SIGKILL: no handler, no flush
    ASSERT_TRUE(child.waitForFinished(5000));

    QTemporaryDir other;
    ASSERT_TRUE(QFile::copy(file, other.filePath("copy.ini")));
    const std::optional<QString> text =
        PreferenceStore(other.filePath("copy.ini")).readString(testing::kSaveLoopKey);
    ASSERT_TRUE(text.has_value()) << "round " << round;
    const std::optional<long> n = testing::parseSaveLoopValue(*text);
    ASSERT_TRUE(n.has_value()) << "round " << round << ": a torn value of " << text->size()
                               << " characters";
    lastSeen = *n;
  }
  EXPECT_GE(lastSeen, 0);
}

// Every text a player or the game can store, written by the store and read back by QSettings,
// the reader of every earlier version's file.
TEST_F(PreferenceStoreTest, WrittenTextsReadBackThroughQSettings) {
  const std::vector<std::pair<QString, QString>> cases{
      {"profile.name", "Ada"},
      {"empty", ""},
      {"spaces", "  lead and trail  "},
      {"separators", "a,b;c=d"},
      {"quotes", "say \"hi\" \\ back"},
      {"controls",
       "line\nnext\ttab\r\x01"
       "1f\x7f"},
      {"at", "@Variant(not really)"},
      {"unicode", QString::fromUtf8("Zo\u00eb \u540d\u524d \U0001F3B2")},
      {"odd key with space/and slash", "sectioned"},
      {"General/x", "a section named General"},
      {QString::fromUtf8("k\u00e9y%\u540d"), "escaped key"},
      {"data.match", R"({"id":"m1","state":{"a":[1,2]},"verified":false})"},
  };
  {
    PreferenceStore store(path());
    for (const auto& [key, value] : cases) waitForTask(store.writeString(key, value));
  }
  const QSettings settings(path(), QSettings::IniFormat);
  EXPECT_EQ(settings.status(), QSettings::NoError);
  EXPECT_EQ(settings.allKeys().size(), qsizetype(cases.size()));
  PreferenceStore reread(path());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_EQ(settings.value(key).toString(), value);
    EXPECT_EQ(reread.readString(key), value);
  }
}

// A file that QSettings wrote (every earlier version) loads as it was, and a write of one key
// keeps every other value QSettings reads from it.
TEST_F(PreferenceStoreTest, FilesOfEarlierVersionsLoadAndKeepTheirValues) {
  {
    QSettings old(path(), QSettings::IniFormat);
    old.setValue("sound", false);
    old.setValue("profile.name", "Ada, \"the\" player");
    old.setValue("skin", "pearl");
    old.setValue("data.match", R"({"id":"m1"})");
    old.setValue("group/key", "nested");
    old.sync();
    ASSERT_EQ(old.status(), QSettings::NoError);
  }
  PreferenceStore store(path());
  EXPECT_EQ(store.readBool("sound"), false);
  EXPECT_EQ(store.readString("profile.name"), "Ada, \"the\" player");
  EXPECT_EQ(store.readString("group/key"), "nested");
  waitForTask(store.writeString("skin", "aurora"));

  const QSettings settings(path(), QSettings::IniFormat);
  EXPECT_EQ(settings.value("sound").toString(), "false");
  EXPECT_EQ(settings.value("profile.name").toString(), "Ada, \"the\" player");
  EXPECT_EQ(settings.value("skin").toString(), "aurora");
  EXPECT_EQ(settings.value("data.match").toString(), R"({"id":"m1"})");
  EXPECT_EQ(settings.value("group/key").toString(), "nested");
}

// A full disk once replaced the file with an empty one and reported success: a write the disk
// refuses part-way must leave the old file and value and fail.
void expectRefusedWriteKeepsTheFile(const QString& file, const std::function<void()>& refuse,
                                    const std::function<void()>& allow) {
  PreferenceStore store(file);
  waitForTask(store.writeString("skin", "pearl"));
  waitForTask(store.writeBool("sound", false));
  QFile before(file);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray bytes = before.readAll();

  refuse();
  try {
    waitForTask(store.writeString("profile.name", QString(300 * 1024, QChar('n'))));
    ADD_FAILURE() << "a write the disk refused was reported as saved";
  } catch (const StorageError& error) {
    // The player reads this; the file's path goes to standard error only.
    EXPECT_FALSE(QString::fromUtf8(error.what()).contains(QFileInfo(file).path())) << error.what();
  }
  allow();
  QFile after(file);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), bytes);
  EXPECT_EQ(store.readString("profile.name"), std::nullopt);
  EXPECT_EQ(PreferenceStore(file).readString("skin"), "pearl");
  EXPECT_EQ(PreferenceStore(file).readBool("sound"), false);

  // With room again the next write lands, without the refused value.
  waitForTask(store.writeString("skin", "aurora"));
  EXPECT_EQ(PreferenceStore(file).readString("skin"), "aurora");
  EXPECT_EQ(PreferenceStore(file).readString("profile.name"), std::nullopt);
}

TEST_F(PreferenceStoreTest, AWriteCutShortByAFileSizeLimitKeepsTheFile) {
  std::optional<testing::FileSizeLimit> limit;
  expectRefusedWriteKeepsTheFile(
      path(), [&] { limit.emplace(64 * 1024); }, [&] { limit.reset(); });
}

TEST_F(PreferenceStoreTest, AWriteToAFullDiskKeepsTheFile) {
  testing::SmallFileSystem disk(path("small"), "200k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
  expectRefusedWriteKeepsTheFile(
      path("small/prefs.ini"), [&] { disk.fill(); }, [&] { disk.free(); });
}

// Opening a FIFO waits for a writer and a device never ends: neither is read, and nothing is
// written over them.
TEST_F(PreferenceStoreTest, AnythingButARegularFileIsNeitherReadNorReplaced) {
  ASSERT_EQ(mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", path("zero.ini")));
  ASSERT_TRUE(QDir().mkpath(path("folder.ini")));
  for (const char* name : {"fifo.ini", "zero.ini", "folder.ini"}) {
    SCOPED_TRACE(name);
    const QFileInfo before(path(name));
    PreferenceStore store(path(name));
    EXPECT_EQ(store.readString("skin"), std::nullopt);
    EXPECT_EQ(store.readBool("sound"), std::nullopt);
    EXPECT_THROW(waitForTask(store.writeString("skin", "aurora")), StorageError);
    const QFileInfo after(path(name));
    EXPECT_EQ(after.isSymLink(), before.isSymLink());
    EXPECT_EQ(after.isFile(), before.isFile());
    EXPECT_EQ(after.isDir(), before.isDir());
  }
}

}  // namespace
}  // namespace ludo

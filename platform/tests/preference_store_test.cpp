#include "platform/preference_store.h"

#include "platform/storage_error.h"
#include "platform/wait_for_task.h"
#include "save_loop.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace ludo

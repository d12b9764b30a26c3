/*
 * Tests the lock that lets one running copy own a preference folder, both within a process and
 * between two. For the second case the test program starts itself with --hold-lock, and that child
 * keeps the lock until it is killed. A lock held by another copy and a lock that cannot be made
 * must give different results.
 */
#include "platform/instance_lock.h"
#include "child_mode.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>

namespace ludo {
namespace {

using Result = InstanceLock::Result;

// "--hold-lock <preference file>": another copy of the game, holding that folder's lock until
// it is killed.
const testing::ChildMode kHoldLockMode("--hold-lock", [](const char* preferences) {
  InstanceLock lock(QString::fromLocal8Bit(preferences));
  if (lock.acquire() != InstanceLock::Result::owned) return 1;
  // The parent waits for this output as its sign that the lock is taken, so it must be flushed and
  // come after acquire.
  std::cout << "locked" << std::endl;
  return QCoreApplication::exec();
});

TEST(InstanceLockTest, OneCopyAtATimeOwnsTheFolder) {
  QTemporaryDir dir;
  const QString prefs = dir.filePath("settings/preferences.ini");
  auto first = std::make_unique<InstanceLock>(prefs);
  EXPECT_EQ(first->acquire(), Result::owned);
  EXPECT_TRUE(QFile::exists(dir.filePath("settings/preferences.lock")));
  InstanceLock second(prefs);
  EXPECT_EQ(second.acquire(), Result::heldElsewhere);
  // Destroying the first lock releases it, so the same second object can now succeed.
  first.reset();
  EXPECT_EQ(second.acquire(), Result::owned);
}

TEST(InstanceLockTest, AnotherRunningCopyHoldsItAndACrashedOneDoesNot) {
  QTemporaryDir dir;
  const QString prefs = dir.filePath("preferences.ini");
  QProcess other;
  other.start(QCoreApplication::applicationFilePath(), {"--hold-lock", prefs});
  ASSERT_TRUE(other.waitForStarted(5000));
  ASSERT_TRUE(other.waitForReadyRead(30000)) << "the other copy never took the lock";
  EXPECT_EQ(InstanceLock(prefs).acquire(), Result::heldElsewhere);

  other.kill();  // SIGKILL: its lock file stays behind, naming a process that is gone
  ASSERT_TRUE(other.waitForFinished(5000));
  ASSERT_TRUE(QFile::exists(dir.filePath("preferences.lock")));
  EXPECT_EQ(InstanceLock(prefs).acquire(), Result::owned);
}

TEST(InstanceLockTest, AFolderWhereNoLockCanBeMadeIsNotAnotherCopy) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A regular file stands where the folder should be, so no lock file can be created under it.
  EXPECT_EQ(InstanceLock(dir.filePath("blocker/preferences.ini")).acquire(), Result::unavailable);
}

}  // namespace
}  // namespace ludo

/*
 * Checks that the sound credit is read late: the collector is registered first, its file is
 * written afterwards, and collecting still returns the text.
 */
#include "session/license_registry.h"
#include "session/sound_credit.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ludo {
namespace {

TEST(SoundCreditTest, ReadsTheCreditWhenTheRegistryIsRead) {
  QTemporaryDir root;
  // A local registry instead of the shared instance, so exactly one entry can be expected.
  LicenseRegistry registry;
  registry.addCollector(SoundCredit::collector(root.path()));  // no file yet: nothing is read

  QDir(root.path()).mkpath("assets/audio");
  QFile credit(root.filePath(SoundCredit::kAsset));
  ASSERT_TRUE(credit.open(QIODevice::WriteOnly));
  credit.write("Table hit\nby someone\n\nCC0\n");
  // Closing flushes the buffered text, which the collector then reads through its own file object.
  credit.close();

  const std::vector<LicenseEntry> entries = QCoro::waitFor(registry.collect());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].packages, QStringList{SoundCredit::kLabel});
  EXPECT_EQ(entries[0].text, "Table hit\nby someone\n\nCC0\n") << "line breaks kept";
}

}  // namespace
}  // namespace ludo

#include "home_sheets/font_licenses.h"
#include "home_sheets/license_page_state.h"

#include <platform/wait_for_task.h>

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <stdexcept>

namespace ludo {
namespace {

LicensePageState::Source entriesOf(std::vector<LicenseEntry> entries) {
  return [entries]() -> QCoro::Task<std::vector<LicenseEntry>> { co_return entries; };
}

TEST(LicensePage, ListsTheRegisteredEntriesUnderTheAboutBox) {
  LicensePageState page(
      entriesOf({{{"Die sound"}, "CC0\nline two"}, {{"Roboto", "Roboto Bold"}, "Apache"}}),
      nullptr);
  QTest::qWait(0);
  EXPECT_FALSE(page.loading());
  EXPECT_EQ(page.applicationName(), "Ludo Quenzy");
  EXPECT_FALSE(page.applicationVersion().isEmpty());
  const QVariantList entries = page.entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].toMap()["title"], "Die sound");
  EXPECT_EQ(entries[0].toMap()["text"], "CC0\nline two");  // line breaks kept
  EXPECT_EQ(entries[1].toMap()["title"], "Roboto, Roboto Bold");
}

TEST(LicensePage, AnUnreadableRegistryListsNothingButStillEndsLoading) {
  LicensePageState page(
      []() -> QCoro::Task<std::vector<LicenseEntry>> {
        throw std::runtime_error("Cannot read credits");
        co_return {};
      },
      nullptr);
  QTest::qWait(0);
  EXPECT_FALSE(page.loading());
  EXPECT_TRUE(page.entries().isEmpty());
}

TEST(FontLicenses, ReadsTheLicenceBesideEachPackagedFont) {
  const std::vector<LicenseEntry> entries =
      waitForTask(FontLicenses::collector(QStringLiteral(LUDO_SOURCE_DIR))());
  ASSERT_EQ(entries.size(), 3u);
  for (const LicenseEntry& entry : entries) {
    EXPECT_EQ(entry.packages.size(), 1);
    EXPECT_GT(entry.text.size(), 200) << entry.packages.join("").toStdString();
  }
  EXPECT_TRUE(entries[1].text.contains("Apache License"));
}

}  // namespace
}  // namespace ludo

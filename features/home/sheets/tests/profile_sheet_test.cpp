/*
 * Checks the profile sheet's three switches and its privacy message. The sheet and
 * PlaySettingsModel meet only in a PreferenceStore kept in a temporary folder, so what one writes
 * is checked through a newly built instance of the other. The message test needs a real scene,
 * whose root object is the SnackBarMessenger.
 */
#include "quick_scene.h"

#include "home_sheets/profile_sheet_state.h"
#include "settings_dialog/play_settings_model.h"
#include "theme/snack_bar_messenger.h"

#include <platform/preference_store.h>
#include <platform/wait_for_task.h>

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace ludo {
namespace {

using testing::QuickScene;

// Keeps the order of the rows, so results are compared by position.
QList<bool> values(const ProfileSheetState& sheet) {
  QList<bool> list;
  for (const QVariant& row : sheet.switches()) list << row.toMap()["value"].toBool();
  return list;
}

class ProfileSheet : public ::testing::Test {
 protected:
  // Declared before _prefs because the store's path is built from it; members are destroyed in
  // reverse, so the fixture lets go of the store before the folder is removed.
  QTemporaryDir _folder;
  std::shared_ptr<PreferenceStore> _prefs =
      std::make_shared<PreferenceStore>(_folder.filePath("preferences.ini"));
};

TEST_F(ProfileSheet, NothingStoredReadsSoundAndHapticsOnAndReducedMotionOff) {
  ProfileSheetState sheet(_prefs);
  QStringList keys, labels;
  for (const QVariant& row : sheet.switches()) {
    keys << row.toMap()["key"].toString();
    labels << row.toMap()["label"].toString();
  }
  EXPECT_EQ(keys, (QStringList{"sound", "haptics", "reduceMotion"}));
  EXPECT_EQ(labels, (QStringList{"Game sounds", "Haptic feedback", "Reduced motion"}));
  EXPECT_EQ(values(sheet), (QList<bool>{true, true, false}));
}

TEST_F(ProfileSheet, ASwitchWrittenHereShowsInTheQuickSettingsAndTheOtherWayRound) {
  // Each value is the opposite of what an empty store reads, so every write makes a visible
  // change.
  const struct {
    const char* key;
    bool value;
  } cases[] = {{"sound", false}, {"haptics", false}, {"reduceMotion", true}};
  for (const auto& c : cases) {
    // A folder per case keeps the switches written by earlier cases out of this one.
    QTemporaryDir folder;
    auto prefs = std::make_shared<PreferenceStore>(folder.filePath("preferences.ini"));
    {
      ProfileSheetState sheet(prefs);
      QSignalSpy redrawn(&sheet, &ProfileSheetState::switchesChanged);
      EXPECT_NE(sheet.value(c.key), c.value);  // until the write lands, the old value shows
      sheet.setSwitch(c.key, c.value);
      // The signal may come during setSwitch or later; wait() alone would miss one that had
      // already been sent.
      EXPECT_TRUE(redrawn.count() == 1 || redrawn.wait(1000)) << c.key;
      EXPECT_EQ(sheet.value(c.key), c.value);
    }
    PlaySettingsModel quick(*prefs, true);
    EXPECT_EQ(quick.value(c.key), c.value) << c.key;

    // Flipped back in the quick settings, the next opening of the sheet shows it.
    quick.setSwitch(c.key, !c.value);
    // The write may land later, so the store is polled before the sheet is opened again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return prefs->readBool(c.key) == !c.value; }, 10000))
        << c.key;
    ProfileSheetState reopened(prefs);
    EXPECT_EQ(reopened.value(c.key), !c.value) << c.key;
  }
}

TEST_F(ProfileSheet, PrivacyMessageOnlyWhileTheSheetIsOpen) {
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    SnackBarHost { Item { objectName: "context" } })");
  ASSERT_TRUE(scene.ok());
  auto* messenger = qobject_cast<SnackBarMessenger*>(scene.root());
  ProfileSheetState sheet(_prefs);
  sheet.showPrivacyPolicy(scene.find("context"));
  EXPECT_TRUE(messenger->showing());
  EXPECT_EQ(messenger->message(), QString::fromUtf8(ProfileSheetState::kPrivacyMessage));

  // Hidden first, so that a message showing at the end could only come from the second call.
  messenger->hide();
  sheet.sheetClosed();
  sheet.showPrivacyPolicy(scene.find("context"));
  EXPECT_FALSE(messenger->showing());
}

}  // namespace
}  // namespace ludo

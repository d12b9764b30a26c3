/*
 * Tests the quick settings at two levels against a preference store in a temporary folder. The
 * first fixture drives the model directly and compares its rows with what the store reads back.
 * The second builds on it: it opens the real dialog through showPlaySettings, keeps the returned
 * task, and sends clicks and keys to the scene. Since the dialog works through the event loop, its
 * tests poll for stored values and for the end of the task, with a time limit. The last test
 * stands apart and loads the component gallery.
 */
#include "focus_ring.h"
#include "frame_wait.h"
#include "quick_scene.h"

#include "settings_dialog/play_settings_model.h"
#include "settings_dialog/show_play_settings.h"

#include <platform/preference_store.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <iterator>
#include <optional>

namespace ludo {
namespace {

using testing::QuickScene;

// Long enough for a loaded machine; a passing test never waits this long.
constexpr int kWaitMs = 10000;

class PlaySettings : public ::testing::Test {
 protected:
  QString storePath() const { return _folder.filePath("preferences.ini"); }

  // Keeps the row order and skips rows of another kind, so a model with the extra "more" row still
  // gives three values: sound, haptics, reduceMotion.
  static QList<bool> switchValues(const PlaySettingsModel& model) {
    QList<bool> values;
    for (const QVariant& row : model.rows()) {
      const QVariantMap map = row.toMap();
      if (map["kind"] == "switch") values.append(map["value"].toBool());
    }
    return values;
  }

  // Must stay declared before _prefs, whose initializer calls storePath() and so reads this
  // folder. Destruction runs the other way, so the store goes before its folder is removed.
  QTemporaryDir _folder;
  PreferenceStore _prefs{storePath()};
};

TEST_F(PlaySettings, NothingStoredShowsSoundAndVibrationOnAndReducedMotionOff) {
  PlaySettingsModel model(_prefs, false);
  const QVariantList rows = model.rows();
  ASSERT_EQ(rows.size(), 3);
  QStringList keys, labels, icons;
  for (const QVariant& row : rows) {
    keys << row.toMap()["key"].toString();
    labels << row.toMap()["label"].toString();
    icons << row.toMap()["icon"].toString();
  }
  EXPECT_EQ(keys, (QStringList{"sound", "haptics", "reduceMotion"}));
  EXPECT_EQ(labels, (QStringList{"Sound", "Vibration", "Reduced motion"}));
  EXPECT_EQ(icons, (QStringList{"volume_up", "vibration", "motion_photos_off"}));
  EXPECT_EQ(switchValues(model), (QList<bool>{true, true, false}));
  EXPECT_FALSE(QFile::exists(storePath()));  // reading writes nothing
}

TEST_F(PlaySettings, StoredValuesWinOverTheDefaults) {
  QCoro::waitFor(_prefs.writeBool("sound", false));
  QCoro::waitFor(_prefs.writeBool("reduceMotion", true));
  PlaySettingsModel model(_prefs, false);
  // Haptics was not written, so the middle value is the default, while the outer two are the
  // opposites of theirs.
  EXPECT_EQ(switchValues(model), (QList<bool>{false, true, true}));
}

TEST_F(PlaySettings, AStoredValueThatIsNotABooleanReadsAsNothingStored) {
  QCoro::waitFor(_prefs.writeString("sound", "loud"));
  QCoro::waitFor(_prefs.writeString("reduceMotion", "1"));
  PlaySettingsModel model(_prefs, false);
  // Lenient parsing would show here: "loud" taken as false would change the first value, and "1"
  // taken as true would change the last.
  EXPECT_EQ(switchValues(model), (QList<bool>{true, true, false}));
}

TEST_F(PlaySettings, FlippingWritesExactlyItsKeyThenRefreshes) {
  const struct {
    const char* key;
    // These are the opposites of the defaults, so each case is a real change and not a rewrite of
    // the value already shown.
    bool value;
  } cases[] = {{"sound", false}, {"haptics", false}, {"reduceMotion", true}};
  const QStringList all{"sound", "haptics", "reduceMotion"};
  for (const auto& c : cases) {
    // A new store per case keeps the check on the other keys valid. With a shared one, the "sound"
    // stored by the first case would fail the second.
    QTemporaryDir folder;
    PreferenceStore prefs(folder.filePath("preferences.ini"));
    PlaySettingsModel model(prefs, true);
    QSignalSpy refreshed(&model, &PlaySettingsModel::rowsChanged);
    model.setSwitch(c.key, c.value);
    // The signal may already have come before setSwitch returned. QSignalSpy::wait counts just new
    // emissions and would then time out, so the count is looked at first.
    EXPECT_TRUE(refreshed.count() == 1 || refreshed.wait(1000)) << c.key;
    EXPECT_EQ(prefs.readBool(c.key), c.value) << c.key;
    for (const QString& other : all) {
      if (other == c.key) continue;
      // Looks for an absent value and not for false, since a default written out by mistake would
      // also be a fault.
      EXPECT_FALSE(prefs.readBool(other).has_value()) << c.key << " wrote " << other.toStdString();
    }
    EXPECT_EQ(model.value(c.key), c.value);
  }
}

TEST_F(PlaySettings, AFailedWriteIsNotReportedAndChangesNothing) {
  // The store's folder is a plain file, so the write cannot reach the disk.
  QFile blocker(_folder.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  PreferenceStore prefs(_folder.filePath("blocker/preferences.ini"));
  PlaySettingsModel model(prefs, false);
  QSignalSpy refreshed(&model, &PlaySettingsModel::rowsChanged);
  model.setSwitch("sound", false);
  // The store writes before setSwitch returns, so a refresh would be due by the next turn of
  // the event loop at the latest.
  QCoreApplication::processEvents();
  EXPECT_EQ(refreshed.count(), 0);
  EXPECT_TRUE(model.value("sound"));
}

TEST_F(PlaySettings, MoreRowOnlyWhenAnActionIsGiven) {
  PlaySettingsModel fromGame(_prefs, false);
  PlaySettingsModel fromHome(_prefs, true);
  EXPECT_EQ(fromGame.rows().size(), 3);
  // An assertion that stops the test, because last() below must not be called on an empty list.
  ASSERT_EQ(fromHome.rows().size(), 4);
  const QVariantMap more = fromHome.rows().last().toMap();
  EXPECT_EQ(more["kind"], "more");
  EXPECT_EQ(more["label"], "Profile & more");
  EXPECT_EQ(more["icon"], "manage_accounts");
}

// The dialog itself, opened over a page as the home and game screens open it.
class PlaySettingsDialog : public PlaySettings {
 protected:
  // Starts the task, which runs until it waits for the dialog to close, then polls until the
  // dialog exists and reports itself opened. The search begins at the page because
  // showPlaySettings makes the dialog a child of its context item. Returns null if the dialog does
  // not open in time or no frame follows.
  QObject* openDialog(std::function<void()> more) {
    _task.emplace(showPlaySettings(_scene.find("page"), _prefs, std::move(more)));
    QObject* dialog = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
          dialog = _scene.find("page")->findChild<QObject*>("play-settings-dialog");
          return dialog && QQmlProperty::read(dialog, "opened").toBool();
        },
        kWaitMs);
    // Its rows take taps where the laid-out dialog shows them.
    return opened && testing::waitForFrame(_scene.window()) ? dialog : nullptr;
  }
  // False before openDialog as well. The task completes after the action has returned, so once
  // this is true a test can check the action's effects without a further wait.
  bool finished() const { return _task && _task->isReady(); }
  [[nodiscard]] bool waitFinished() const {
    return QTest::qWaitFor([this] { return finished(); }, kWaitMs);
  }
  // An empty optional waits for the key to have no stored value, which differs from a stored
  // false.
  [[nodiscard]] bool waitStored(const char* key, std::optional<bool> value) const {
    return QTest::qWaitFor([&] { return _prefs.readBool(key) == value; }, kWaitMs);
  }
  // Starts from the dialog's contentItem, where the rows are shown. A null result is how tests see
  // that a row is absent.
  QQuickItem* row(QObject* dialog, const char* name) const {
    auto* content = QQmlProperty::read(dialog, "contentItem").value<QQuickItem*>();
    return QuickScene::findItem(content, QString::fromLatin1(name));
  }

  // As a member of the derived class, the scene is destroyed before the base's _prefs, which
  // showPlaySettings takes by reference.
  QuickScene _scene{R"(
    import QtQuick
    Item { Item { objectName: "page"; anchors.fill: parent } })",
                    {480, 480}};
  std::optional<QCoro::Task<>> _task;
};

TEST_F(PlaySettingsDialog, FromTheGameThreeRowsAndCloseEndsIt) {
  ASSERT_TRUE(_scene.ok());
  // The empty braces make an empty std::function, which converts to false, so the model gets no
  // "more" row.
  QObject* dialog = openDialog({});
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(QQmlProperty::read(dialog, "opened").toBool());
  EXPECT_TRUE(row(dialog, "play-settings-sound"));
  EXPECT_TRUE(row(dialog, "play-settings-haptics"));
  EXPECT_TRUE(row(dialog, "play-settings-reduceMotion"));
  EXPECT_FALSE(row(dialog, "play-settings-more"));
  EXPECT_FALSE(finished());

  _scene.click(dialog->findChild<QQuickItem*>("toy-dialog-close"));
  EXPECT_TRUE(waitFinished());
}

TEST_F(PlaySettingsDialog, FlippingTheSwitchStoresItAndShowsTheStoredValue) {
  ASSERT_TRUE(_scene.ok());
  QObject* dialog = openDialog({});
  ASSERT_TRUE(dialog);
  auto* sound = QuickScene::findItem(row(dialog, "play-settings-sound"), "switch");
  ASSERT_TRUE(QQmlProperty::read(sound, "checked").toBool());
  _scene.click(sound);
  EXPECT_TRUE(waitStored("sound", false));
  EXPECT_FALSE(QQmlProperty::read(sound, "checked").toBool());
  // The vibration switch shows on by default, yet nothing may be stored for it until it is
  // flipped.
  EXPECT_FALSE(_prefs.readBool("haptics").has_value());
}

TEST_F(PlaySettingsDialog, KeyboardAloneFlipsEachRowAndTheFocusStaysOnTheRowJustChanged) {
  ASSERT_TRUE(_scene.ok());
  int runs = 0;
  QObject* dialog = openDialog([&] { ++runs; });
  ASSERT_TRUE(dialog);
  QQuickItem* sound = QuickScene::findItem(row(dialog, "play-settings-sound"), "switch");
  QQuickItem* haptics = QuickScene::findItem(row(dialog, "play-settings-haptics"), "switch");
  QQuickItem* motion = QuickScene::findItem(row(dialog, "play-settings-reduceMotion"), "switch");
  QQuickItem* more = QuickScene::findItem(row(dialog, "play-settings-more"), "more");
  QQuickItem* close = dialog->findChild<QQuickItem*>("toy-dialog-close");

  // One key press per entry, with the focus and the three stored values expected after it; {}
  // means nothing stored yet. Entries 5 and 6, counted from 0, show that both Return and Enter
  // toggle: reduced motion goes from unset to true, then to a stored false.
  const struct {
    Qt::Key key;
    QQuickItem* focus;
    std::optional<bool> sound, haptics, motion;
  } steps[] = {
      {Qt::Key_Tab, sound, {}, {}, {}},
      {Qt::Key_Space, sound, false, {}, {}},
      {Qt::Key_Tab, haptics, false, {}, {}},
      {Qt::Key_Space, haptics, false, false, {}},
      {Qt::Key_Tab, motion, false, false, {}},
      {Qt::Key_Return, motion, false, false, true},
      {Qt::Key_Enter, motion, false, false, false},
      {Qt::Key_Tab, more, false, false, false},
      {Qt::Key_Tab, close, false, false, false},
  };
  for (const auto& step : steps) {
    _scene.key(step.key);
    // Waits for the focus and the values together, as they may settle at different moments. The
    // separate checks below then name the part that differs.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return _scene.focused() == step.focus && _prefs.readBool("sound") == step.sound &&
                 _prefs.readBool("haptics") == step.haptics &&
                 _prefs.readBool("reduceMotion") == step.motion;
        },
        kWaitMs));
    // The loop variable is a reference into the array, so the distance from the first element is
    // the step's index.
    const auto at = std::distance(&steps[0], &step);
    EXPECT_EQ(_scene.focused(), step.focus) << "step " << at;
    EXPECT_EQ(_prefs.readBool("sound"), step.sound) << "step " << at;
    EXPECT_EQ(_prefs.readBool("haptics"), step.haptics) << "step " << at;
    EXPECT_EQ(_prefs.readBool("reduceMotion"), step.motion) << "step " << at;
  }
  // The rows were updated, not made again, and show what the store holds.
  EXPECT_EQ(QuickScene::findItem(row(dialog, "play-settings-sound"), "switch"), sound);
  EXPECT_FALSE(QQmlProperty::read(sound, "checked").toBool());
  EXPECT_FALSE(QQmlProperty::read(haptics, "checked").toBool());
  EXPECT_FALSE(QQmlProperty::read(motion, "checked").toBool());
  EXPECT_TRUE(QQmlProperty::read(close, "visualFocus").toBool());

  // Back to "Profile & more" and press it: the dialog closes, then the action runs.
  _scene.key(Qt::Key_Backtab, Qt::ShiftModifier);
  // Stops here if the focus is elsewhere, since Space would then press another control.
  ASSERT_EQ(_scene.focused(), more);
  _scene.key(Qt::Key_Space);
  EXPECT_TRUE(waitFinished());
  EXPECT_EQ(runs, 1);
}

TEST_F(PlaySettingsDialog, AClickOnARowsLabelTogglesItWithoutAFocusRing) {
  ASSERT_TRUE(_scene.ok());
  QObject* dialog = openDialog({});
  ASSERT_TRUE(dialog);
  QQuickItem* vibration = row(dialog, "play-settings-haptics");
  QQuickItem* toggle = QuickScene::findItem(vibration, "switch");
  // Aims at the label, left of the middle: in a row 400 wide and 60 high this is the point (120,
  // 30).
  _scene.click(vibration, {vibration->width() * 0.3, vibration->height() / 2});
  EXPECT_TRUE(waitStored("haptics", false));
  EXPECT_FALSE(QQmlProperty::read(toggle, "checked").toBool());
  EXPECT_EQ(_scene.focused(), toggle);
  // The click does give the switch focus, but Qt Quick Controls sets visualFocus for keyboard
  // focus reasons, not for the mouse.
  EXPECT_FALSE(QQmlProperty::read(toggle, "visualFocus").toBool());
  EXPECT_FALSE(testing::goldRingShown(toggle));

  _scene.click(vibration, {vibration->width() * 0.3, vibration->height() / 2});
  // The second flip stores true and does not remove the key, although true is also the default.
  EXPECT_TRUE(waitStored("haptics", true));
  EXPECT_FALSE(_prefs.readBool("sound").has_value());
}

TEST_F(PlaySettingsDialog, ProfileAndMoreClosesTheDialogBeforeRunningTheAction) {
  ASSERT_TRUE(_scene.ok());
  // Declared ahead of the call so that the action can capture it by reference; it is filled in
  // long before the action runs.
  QPointer<QObject> dialog;
  // Starts as true, so an action that never ran would fail the last check too.
  bool wasOpenWhenRun = true;
  int runs = 0;
  dialog = openDialog([&] {
    ++runs;
    // The dialog's deletion is merely scheduled when the action runs, so the object can still be
    // asked whether it is visible.
    wasOpenWhenRun = dialog && QQmlProperty::read(dialog, "visible").toBool();
  });
  ASSERT_TRUE(dialog);
  QQuickItem* more = row(dialog, "play-settings-more");
  ASSERT_TRUE(more);
  _scene.click(more);
  EXPECT_TRUE(waitFinished());
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(wasOpenWhenRun);
}

TEST_F(PlaySettingsDialog, ClosingFromHomeDoesNotRunTheAction) {
  ASSERT_TRUE(_scene.ok());
  int runs = 0;
  QObject* dialog = openDialog([&] { ++runs; });
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(row(dialog, "play-settings-more"));
  // Closes without choosing a row, which must end the wait with false even though an action was
  // given.
  QMetaObject::invokeMethod(dialog, "close");
  EXPECT_TRUE(waitFinished());
  EXPECT_EQ(runs, 0);
}

TEST(ComponentGallery, LoadsEveryComponent) {
  QTemporaryDir folder;
  PreferenceStore prefs(folder.filePath("preferences.ini"));
  QuickScene scene(R"(
    import QtQuick
    import Ludo.SettingsDialog
    ComponentGallery {})",
                   {1080, 800});
  // A QML load error stops the test here and prints the scene's error text.
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  for (const char* name : {"gallery-heading", "gallery-play", "gallery-disabled", "gallery-fit",
                           "gallery-field", "gallery-combo"})
    EXPECT_TRUE(scene.find(name)) << name;
  EXPECT_EQ(scene.find("snack-bar-text")->property("text").toString(),
            "A roll is not allowed now.");
}

}  // namespace
}  // namespace ludo

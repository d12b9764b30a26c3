// Renders every sheet and page opened from the home screen to PNGs for review, at the window
// sizes given: render_pages <output folder> [WxH ...]
#include "screen_fixture.h"

#include "home/home_screen_state.h"
#include "home_sheets/third_party_licenses.h"
#include "run_tests.h"
#include "session/sound_credit.h"
#include "ui_setup.h"

#include <ludo_core/player_stats.h>
#include <platform/wait_for_task.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QGuiApplication>

// A statically linked QML module is registered only if its plugin is imported into the program;
// without these lines the QML imports could not be resolved.
Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_NavigationPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_HomePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_Home_SheetsPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_RecordsPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_AuthPlugin)

using ludo::testing::QuickScene;
using ludo::testing::ScreenFixture;

namespace {

// Takes the pictures for one window size. The fixture is held by reference and has to outlive the
// Shot. The size becomes part of the file name: "license_page" at 360x480 is saved as
// license_page_360x480.png.
struct Shot {
  ScreenFixture& home;
  QDir out;
  QString size;
  // Once the pages and sheets have come to rest and the licences have loaded.
  void save(const QString& name) {
    home.waitIdle();
    QuickScene& scene = home.scene();
    const bool still = scene.waitFor([&] {
      return !scene.findShown(QStringLiteral("license-loading"));
    }) && scene.waitForPopups();
    // A timeout only warns; the picture is still taken, so one slow page does not end the run.
    if (!still) qWarning("%s is still moving", qPrintable(name));
    scene.grab().save(out.filePath(name + "_" + size + ".png"));
  }
  QObject* popup(const char* name) {
    return home.rootItem()->findChild<QObject*>(QString::fromLatin1(name));
  }
  // Searches from the popup's contentItem, so an item of the same name elsewhere on the screen is
  // not picked up.
  QQuickItem* inPopup(const char* popupName, const char* name) {
    QObject* found = popup(popupName);
    auto* content = found ? found->property("contentItem").value<QQuickItem*>() : nullptr;
    return QuickScene::findItem(content, QString::fromLatin1(name));
  }
  void close(const char* name) {
    QObject* found = popup(name);
    if (!found) return;
    QMetaObject::invokeMethod(found, "close");
    // Closing may destroy the popup or merely hide it. It is looked up again on each poll, before
    // `found` is read, so a destroyed popup ends the wait without being touched.
    if (!home.scene().waitFor([&] { return !popup(name) || !found->property("visible").toBool(); }))
      qWarning("%s did not close", name);
  }
};

// Stores one statistics document for the records screen to show. Waiting for the write means it is
// in the store before any page is opened.
void putStats(ScreenFixture& home) {
  ludo::Json document = ludo::Json::object();
  document["ids"] = ludo::Json::array({"a"});
  document["stats"] = ludo::PlayerStats{8, 1, 12, 5, 3'720'000, 95'000}.toJson();
  ludo::waitForTask(home.store->write("stats.varnesian.medium.1", document));
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QGuiApplication, whose constructor picks the platform plugin.
  ludo::testing::preferOffscreen();
  QGuiApplication app(argc, argv);
  // Exit code 2 stands for a missing output folder, 1 for a home screen that did not open.
  if (argc < 2) return 2;
  ludo::testing::useGameLook(QStringLiteral(LUDO_SOURCE_DIR));
  // Pictures of where things come to rest, taken without waiting for them to move there.
  ludo::testing::useInstantMotion();
  // As start-up registers them.
  const QString root = QStringLiteral(LUDO_SOURCE_DIR);
  // Registered once, ahead of the loop, because the registry instance is shared by all sizes.
  ludo::LicenseRegistry::instance().addCollector(ludo::SoundCredit::collector(root));
  ludo::LicenseRegistry::instance().addCollector(ludo::ThirdPartyLicenses::collector(root));
  QStringList sizes;
  for (int i = 2; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]);
  if (sizes.isEmpty())
    sizes << "1080x800"
          << "360x480";

  for (const QString& size : sizes) {
    // A size has to be written as two numbers around an "x": "360x480" gives a width of 360 and a
    // height of 480.
    const QStringList wh = size.split('x');
    ScreenFixture home("HomeScreen { app: scene.app }", {wh[0].toInt(), wh[1].toInt()});
    if (!home.open()) return 1;
    putStats(home);
    auto* state = home.find("home-screen")->property("homeState").value<ludo::HomeScreenState*>();
    Shot shot{home, QDir(QString::fromLocal8Bit(argv[1])), size};

    state->openProfile();
    shot.save("profile_sheet");
    // Emits the signal directly instead of tapping, so the entry need not lie within the visible
    // part of a small window.
    QMetaObject::invokeMethod(shot.inPopup("profile-sheet", "profile-privacy"), "clicked");
    shot.save("profile_sheet_privacy");
    QMetaObject::invokeMethod(shot.inPopup("profile-sheet", "profile-licenses"), "clicked");
    shot.save("license_page");
    // The licence page was opened from the sheet, so it is closed first and the sheet after it.
    shot.close("license-page");
    shot.close("profile-sheet");

    state->openCustomize();
    shot.save("customize_sheet");
    QMetaObject::invokeMethod(shot.inPopup("customize-sheet", "customize-unlock"), "clicked");
    shot.save("customize_sheet_no_video");
    shot.close("customize-sheet");

    state->openRules();
    shot.save("rules_dialog");
    home.click(shot.inPopup("rules-dialog", "rules-next"));
    shot.save("rules_dialog_page2");
    shot.close("rules-dialog");

    state->openRecords();
    shot.save("records_personal");
    // Records is a page on the navigator, not a popup, so its items are searched below
    // currentPage() and it is closed through the navigator.
    home.click(home.find("records-leaderboard", home.nav->currentPage()));
    shot.save("records_leaderboard");
    home.nav->close(home.nav->currentPage());
    home.waitIdle();

    state->openRegister();
    shot.save("onboarding_intro");
    // The button is looked up again for the second click, since the first may change what the page
    // shows. No name is typed in between, which leads to the error in the picture.
    home.click(home.find("onboarding-action", home.nav->currentPage()));
    home.click(home.find("onboarding-action", home.nav->currentPage()));
    shot.save("onboarding_name_error");
  }
  return 0;
}

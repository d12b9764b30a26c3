// Renders every sheet and page opened from the home screen to PNGs for review, at the window
// sizes given: render_pages <output folder> [WxH ...]
#include "screen_fixture.h"

#include "home/home_screen_state.h"
#include "home_sheets/third_party_licenses.h"
#include "session/sound_credit.h"
#include "theme/app_assets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_install.h"

#include <ludo_core/player_stats.h>
#include <platform/wait_for_task.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QGuiApplication>

Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_NavigationPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_HomePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_Home_SheetsPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_RecordsPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_AuthPlugin)

using ludo::testing::ScreenFixture;

namespace {

struct Shot {
  ScreenFixture& home;
  QDir out;
  QString size;
  void save(const QString& name, int settle = 500) {
    home.settle(settle);
    home.view->grabWindow().save(out.filePath(name + "_" + size + ".png"));
  }
  QObject* popup(const char* name) {
    return home.view->rootObject()->findChild<QObject*>(QString::fromLatin1(name));
  }
  QQuickItem* inPopup(const char* popupName, const char* name) {
    QObject* found = popup(popupName);
    auto* content = found ? found->property("contentItem").value<QQuickItem*>() : nullptr;
    return ScreenFixture::findIn(content, QString::fromLatin1(name));
  }
  void close(const char* name) {
    if (QObject* found = popup(name)) QMetaObject::invokeMethod(found, "close");
    home.settle(400);
  }
};

void putStats(ScreenFixture& home) {
  ludo::Json document = ludo::Json::object();
  document["ids"] = ludo::Json::array({"a"});
  document["stats"] = ludo::PlayerStats{8, 1, 12, 5, 3'720'000, 95'000}.toJson();
  ludo::waitForTask(home.store->write("stats.varnesian.medium.1", document));
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  if (argc < 2) return 2;
  ludo::AppAssets::setRoot(QStringLiteral(LUDO_SOURCE_DIR));
  ludo::loadAppFonts(QStringLiteral(LUDO_SOURCE_DIR));
  ludo::installTheme(ludo::glassTheme());
  // As start-up registers them.
  const QString root = QStringLiteral(LUDO_SOURCE_DIR);
  ludo::LicenseRegistry::instance().addCollector(ludo::SoundCredit::collector(root));
  ludo::LicenseRegistry::instance().addCollector(ludo::ThirdPartyLicenses::collector(root));
  QStringList sizes;
  for (int i = 2; i < argc; ++i) sizes << QString::fromLocal8Bit(argv[i]);
  if (sizes.isEmpty())
    sizes << "1080x800"
          << "360x480";

  for (const QString& size : sizes) {
    const QStringList wh = size.split('x');
    ScreenFixture home("HomeScreen { app: scene.app }", {wh[0].toInt(), wh[1].toInt()});
    if (!home.open()) return 1;
    putStats(home);
    auto* state = home.find("home-screen")->property("homeState").value<ludo::HomeScreenState*>();
    Shot shot{home, QDir(QString::fromLocal8Bit(argv[1])), size};

    state->openProfile();
    shot.save("profile_sheet");
    QMetaObject::invokeMethod(shot.inPopup("profile-sheet", "profile-privacy"), "clicked");
    shot.save("profile_sheet_privacy", 300);
    QMetaObject::invokeMethod(shot.inPopup("profile-sheet", "profile-licenses"), "clicked");
    shot.save("license_page", 800);
    shot.close("license-page");
    shot.close("profile-sheet");

    state->openCustomize();
    shot.save("customize_sheet");
    QMetaObject::invokeMethod(shot.inPopup("customize-sheet", "customize-unlock"), "clicked");
    shot.save("customize_sheet_no_video", 300);
    shot.close("customize-sheet");

    state->openRules();
    shot.save("rules_dialog");
    home.click(shot.inPopup("rules-dialog", "rules-next"));
    shot.save("rules_dialog_page2", 200);
    shot.close("rules-dialog");

    state->openRecords();
    shot.save("records_personal");
    home.click(home.find("records-leaderboard", home.nav->currentPage()));
    shot.save("records_leaderboard", 300);
    home.nav->close(home.nav->currentPage());
    home.settle(400);

    state->openRegister();
    shot.save("onboarding_intro");
    home.click(home.find("onboarding-action", home.nav->currentPage()));
    home.click(home.find("onboarding-action", home.nav->currentPage()));
    shot.save("onboarding_name_error", 300);
  }
  return 0;
}

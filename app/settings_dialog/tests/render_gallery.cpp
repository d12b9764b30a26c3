// Renders the component gallery and the quick settings dialog (3 and 4 rows) to PNGs for
// review, with the keyboard's focus ring on one control: render_gallery <output folder>
#include "quick_scene.h"

#include "settings_dialog/play_settings_model.h"
#include "settings_dialog/show_play_settings.h"
#include "ui_setup.h"

#include <platform/preference_store.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QDir>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QTemporaryDir>

Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)

using ludo::testing::QuickScene;

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  ludo::testing::useGameLook(QStringLiteral(LUDO_SOURCE_DIR));
  // Pictures of where things come to rest, taken without waiting for them to move there.
  ludo::testing::useInstantMotion();
  QTemporaryDir folder;
  ludo::PreferenceStore prefs(folder.filePath("preferences.ini"));
  QCoro::waitFor(prefs.writeBool("haptics", false));

  {
    QuickScene scene(R"(
      import QtQuick
      import Ludo.SettingsDialog
      ComponentGallery {})",
                     {1080, 800});
    if (!scene.ok()) {
      qWarning("%s", qPrintable(scene.error()));
      return 1;
    }
    ludo::PlaySettingsModel model(prefs, true);
    QQmlProperty::write(scene.root(), "settingsModel", QVariant::fromValue(&model));
    scene.waitForFrame();
    scene.grab().save(out.filePath("gallery.png"));
    // The keyboard's focus ring on the first button, a focused text field and a hover hint.
    scene.find("gallery-field")->forceActiveFocus(Qt::TabFocusReason);
    scene.find("gallery-play")->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem* hint = scene.find("gallery-hint");
    QTest::mouseMove(&scene.window(), hint->mapToScene(QPointF(20, 20)).toPoint());
    if (!scene.waitFor([&] { return scene.findShown(QStringLiteral("tool-tip-text")); }))
      qWarning("the hover hint did not show");
    scene.waitForPopups();
    scene.grab().save(out.filePath("gallery_focus.png"));
    QQmlProperty::write(scene.root(), "settingsModel", QVariant::fromValue<QObject*>(nullptr));
  }

  for (bool home : {false, true}) {
    QuickScene scene(R"(
      import QtQuick
      import Ludo.Theme
      PlayBackdrop { game: true; Item { objectName: "page"; anchors.fill: parent } })",
                     {560, 480});
    auto task = ludo::showPlaySettings(
        scene.find("page"), prefs, home ? std::function<void()>([] {}) : std::function<void()>());
    scene.waitForPopups();
    // Focus rings: on the first switch from the game, on "Profile & more" from home.
    for (int i = 0; i < (home ? 4 : 1); ++i) scene.key(Qt::Key_Tab);
    scene.waitForPopups();
    scene.grab().save(out.filePath(home ? "settings_home.png" : "settings_game.png"));
  }
  return 0;
}

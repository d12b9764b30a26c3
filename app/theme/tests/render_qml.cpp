// Renders a QML file to a PNG, for looking at the components: render_qml in.qml out.png W H
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/theme_install.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

// A statically linked QML plug-in has to be imported by name, or the linker may drop it and
// `import Ludo.Theme` would fail.
Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
#ifdef LUDO_WITH_SETTINGS_DIALOG
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)
#endif

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // argc counts the program's own name, so four arguments make 5. Exit code 2 means too few
  // arguments, 3 that the QML did not load.
  if (argc < 5) return 2;
  ludo::loadAppFonts(QStringLiteral(LUDO_SOURCE_DIR));
  ludo::installTheme(ludo::glassTheme());
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(QString(argv[3]).toInt(), QString(argv[4]).toInt());
  view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  if (view.status() != QQuickView::Ready) return 3;
  view.show();
  // Leaves 400 ms for layout and the first frames before the grab.
  QTimer::singleShot(400, [&] {
    view.grabWindow().save(QString::fromLocal8Bit(argv[2]));
    app.quit();
  });
  return app.exec();
}

#include "theme/theme_install.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QFont>
#include <QGuiApplication>

// Every program that installs the theme carries its controls style.
Q_IMPORT_QML_PLUGIN(Ludo_StylePlugin)

namespace ludo {

QPalette themePalette(const ThemeData& theme) {
  const ColorScheme& s = theme.colorScheme;
  QPalette p;
  p.setColor(QPalette::Window, theme.pageBackground);
  p.setColor(QPalette::WindowText, s.onSurface);
  p.setColor(QPalette::Base, theme.fieldFill);
  p.setColor(QPalette::AlternateBase, s.surface);
  p.setColor(QPalette::Text, s.onSurface);
  p.setColor(QPalette::PlaceholderText, theme.fieldHintColor);
  p.setColor(QPalette::Button, s.surface);
  p.setColor(QPalette::ButtonText, s.onSurface);
  p.setColor(QPalette::Highlight, s.primary);
  p.setColor(QPalette::HighlightedText, s.onPrimary);
  p.setColor(QPalette::ToolTipBase, s.surface);
  p.setColor(QPalette::ToolTipText, s.onSurface);
  p.setColor(QPalette::BrightText, s.error);
  p.setColor(QPalette::Light, s.surface.lighter(130));
  p.setColor(QPalette::Midlight, s.surface.lighter(115));
  p.setColor(QPalette::Mid, s.surface.darker(130));
  p.setColor(QPalette::Dark, s.surface.darker(160));
  p.setColor(QPalette::Shadow, Qt::black);
  return p;
}

void installTheme(const ThemeData& theme) {
  // Named through Qt's environment setting rather than QQuickStyle, which would make the app
  // load the Quick Controls library at start; the controls are first imported after the splash.
  qputenv("QT_QUICK_CONTROLS_STYLE", "Ludo.Style");
  QFont font = QGuiApplication::font();
  font.setFamily(theme.fontFamily);
  QGuiApplication::setFont(font);
  QGuiApplication::setPalette(themePalette(theme));
}

}  // namespace ludo

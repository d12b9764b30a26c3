/*
 * Exposes the theme's values and helpers as methods on one object, mostly by passing calls
 * straight on. It holds no state, so each call builds its result anew. Its own work is converting
 * between loosely typed values and C++ ones, above all unwrapping JavaScript values before they
 * reach the typed functions.
 */
#include "theme/theme_bridge.h"

#include "theme/app_assets.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/color_mix.h"
#include "theme/duration_label.h"
#include "theme/snack_bar_messenger.h"

#include <QJSValue>

namespace ludo {

ThemeBridge::ThemeBridge(QObject* parent) : QObject(parent) {}

ThemeData ThemeBridge::darkTheme() const {
  return AppTheme::darkTheme();
}

ThemeData ThemeBridge::glassTheme() const {
  // The namespace is needed: the bare name would find this method and call itself without end.
  return ludo::glassTheme();
}

QVariantList ThemeBridge::softShadow() const {
  QVariantList list;
  // Each shadow keeps its own type inside the variant, so a decorated box takes it as it is and
  // does not read it as a map.
  for (const BoxShadow& s : AppTheme::softShadow()) list.append(QVariant::fromValue(s));
  return list;
}

BorderSide ThemeBridge::goldBorder() const {
  return AppTheme::goldBorder();
}

QString ThemeBridge::displayFamily() const {
  return AppTheme::displayFamily();
}

QString ThemeBridge::iconFamily() const {
  return QString::fromLatin1(kIconFamily);
}

QColor ThemeBridge::modalBarrier() const {
  return AppTheme::modalBarrier();
}

QColor ThemeBridge::mixed(const QColor& c, const QColor& x, double p) const {
  return ludo::mixed(c, x, p);
}

QColor ThemeBridge::withAlpha(const QColor& c, double alpha) const {
  return ludo::withAlpha(c, alpha);
}

QString ThemeBridge::durationLabel(const QVariant& milliseconds) const {
  QVariant value = milliseconds;
  // Unwrapping first lets a JavaScript null or undefined be recognised as no value. Text that is
  // not a number converts to 0, which gets the same dash as a missing duration.
  if (value.metaType() == QMetaType::fromType<QJSValue>())
    value = value.value<QJSValue>().toVariant();
  if (!value.isValid() || value.isNull()) return ludo::durationLabel(std::nullopt);
  return ludo::durationLabel(value.toLongLong());
}

void ThemeBridge::notifyError(QQuickItem* context, const QVariant& error) const {
  // A JavaScript value is turned into text by JavaScript's own rules, so an Error object gives its
  // name and message.
  const QString text = error.metaType() == QMetaType::fromType<QJSValue>()
                           ? error.value<QJSValue>().toString()
                           : error.toString();
  ludo::notifyError(context, text);
}

QUrl ThemeBridge::asset(const QString& assetName) const {
  return AppAssets::url(assetName);
}

}  // namespace ludo

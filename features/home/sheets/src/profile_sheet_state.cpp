/*
 * Backs the profile sheet's switches with a settings model over the preference store and shows the
 * privacy message. Reads and writes both go through the model, and its rowsChanged signal is
 * passed on as switchesChanged, so the sheet keeps no second copy of the values.
 */
#include "home_sheets/profile_sheet_state.h"

#include "platform/preference_keys.h"
#include "settings_dialog/play_settings_model.h"
#include "theme/snack_bar_messenger.h"

#include <QVariantMap>

namespace ludo {

namespace {

struct SwitchLabel {
  const char* key;
  const char* label;
};
// The order here is the order of the rows; each key both names the preference and looks up its
// value.
constexpr SwitchLabel kLabels[] = {{preference_keys::kSound, "Game sounds"},
                                   {preference_keys::kHaptics, "Haptic feedback"},
                                   {preference_keys::kReduceMotion, "Reduced motion"}};

}  // namespace

ProfileSheetState::ProfileSheetState(std::shared_ptr<PreferenceStore> prefs, QObject* parent)
    : QObject(parent),
      _prefs(std::move(prefs)),
      _settings(std::make_unique<PlaySettingsModel>(*_prefs, false)) {
  connect(_settings.get(), &PlaySettingsModel::rowsChanged, this,
          &ProfileSheetState::switchesChanged);
}

ProfileSheetState::~ProfileSheetState() = default;

QVariantList ProfileSheetState::switches() const {
  QVariantList list;
  for (const SwitchLabel& entry : kLabels) {
    const QString key = QString::fromLatin1(entry.key);
    list.append(QVariantMap{
        {"key", key}, {"label", QString::fromUtf8(entry.label)}, {"value", value(key)}});
  }
  return list;
}

// Leaves the values out, so the result stays the same when a switch is toggled. Rows built from it
// can be kept, with their state looked up in values() by key.
QVariantList ProfileSheetState::switchRows() const {
  QVariantList list;
  for (const SwitchLabel& entry : kLabels) {
    list.append(QVariantMap{{"key", QString::fromLatin1(entry.key)},
                            {"label", QString::fromUtf8(entry.label)}});
  }
  return list;
}

QVariantMap ProfileSheetState::values() const {
  QVariantMap map;
  for (const SwitchLabel& entry : kLabels) {
    const QString key = QString::fromLatin1(entry.key);
    map.insert(key, value(key));
  }
  return map;
}

bool ProfileSheetState::value(const QString& key) const {
  return _settings->value(key);
}

void ProfileSheetState::setSwitch(const QString& key, bool value) {
  _settings->setSwitch(key, value);
}

void ProfileSheetState::showPrivacyPolicy(QQuickItem* context) {
  // Once the sheet no longer counts as open, a late request shows nothing.
  if (!_open) return;
  notifyError(context, QString::fromUtf8(kPrivacyMessage));
}

}  // namespace ludo

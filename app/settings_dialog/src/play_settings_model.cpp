/*
 * Turns a fixed table of switches and the preference store into the rows of the quick settings
 * dialog. Values are not cached: they are read from the store when asked for, and a write runs in
 * its own coroutine that calls `refresh` on success, which makes the views read again. The model
 * also carries the end of the dialog: `chooseMore` records the choice, and `dialogClosed` or the
 * destructor passes it to whoever waits on `closed`.
 */
#include "settings_dialog/play_settings_model.h"

#include <platform/preference_keys.h>
#include <platform/preference_store.h>
#include <platform/storage_error.h>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>

namespace ludo {

namespace {

// The model is held by `QPointer` because it may be destroyed before the write finishes, and the
// key by value because it must survive the suspension. The store is a plain reference, so it has
// to outlive the write.
QCoro::Task<> writeThenRefresh(QPointer<PlaySettingsModel> model, PreferenceStore& prefs,
                               QString key, bool value) {
  try {
    co_await prefs.writeBool(key, value);
  } catch (const StorageError&) {
    // Not reported: the switch simply stays where the store says it is.
    co_return;
  }
  if (model) model->refresh();
}

}  // namespace

const QList<PlaySettingsModel::SwitchRow>& PlaySettingsModel::switchRows() {
  // The order here is the order on screen, and `data` uses the row number directly as an index
  // into this list.
  static const QList<SwitchRow> rows = {
      {preference_keys::kSound, "Sound", "volume_up", true},
      {preference_keys::kHaptics, "Vibration", "vibration", true},
      {preference_keys::kReduceMotion, "Reduced motion", "motion_photos_off", false},
  };
  return rows;
}

PlaySettingsModel::PlaySettingsModel(PreferenceStore& prefs, bool withMore, QObject* parent)
    : QAbstractListModel(parent), _prefs(prefs), _withMore(withMore) {}

int PlaySettingsModel::rowCount(const QModelIndex& parent) const {
  // A flat list, so a valid parent has no children. Three switches give 3 rows, or 4 with the
  // "more" row.
  return parent.isValid() ? 0 : int(switchRows().size()) + (_withMore ? 1 : 0);
}

QVariant PlaySettingsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // Each role reads only what it shows: the value of one switch is one read of the store.
  const QList<SwitchRow>& switches = switchRows();
  // With three switches this is row 3, which the check above lets through only when `_withMore` is
  // set.
  if (index.row() >= switches.size()) {
    switch (role) {
      case KindRole:
        return QStringLiteral("more");
      case KeyRole:
        return QString();
      case LabelRole:
      case Qt::DisplayRole:
        return QStringLiteral("Profile & more");
      case IconRole:
        return QStringLiteral("manage_accounts");
      case ValueRole:
        // The role answers false here, whereas this row's map in `rows` has no "value" at all.
        return false;
      default:
        return {};
    }
  }
  const SwitchRow& row = switches.at(index.row());
  switch (role) {
    case KindRole:
      return QStringLiteral("switch");
    case KeyRole:
      return QString::fromLatin1(row.key);
    case LabelRole:
    case Qt::DisplayRole:
      return QString::fromLatin1(row.label);
    case IconRole:
      return QString::fromLatin1(row.icon);
    case ValueRole:
      return value(QString::fromLatin1(row.key));
    default:
      return {};
  }
}

QHash<int, QByteArray> PlaySettingsModel::roleNames() const {
  return {{KindRole, "kind"},
          {KeyRole, "key"},
          {LabelRole, "label"},
          {IconRole, "icon"},
          {ValueRole, "value"}};
}

void PlaySettingsModel::refresh() {
  // Every switch shows what the store holds now, not only the one just written.
  emit dataChanged(index(0), index(int(switchRows().size()) - 1), {ValueRole});
  // Bindings to the `rows` property do not hear `dataChanged`, so they need their own signal.
  emit rowsChanged();
}

PlaySettingsModel::~PlaySettingsModel() {
  // Covers a dialog that goes away without `dialogClosed`, so that a waiter is not left hanging.
  _closed.complete(_moreChosen);
}

bool PlaySettingsModel::value(const QString& key) const {
  // A key that is not in the table keeps this default of true.
  bool fallback = true;
  for (const SwitchRow& row : switchRows()) {
    if (key == QLatin1String(row.key)) fallback = row.whenAbsent;
  }
  try {
    // A stored value wins; without one the table decides, so an unset "Reduced motion" reads false
    // and an unset "Sound" reads true.
    return _prefs.readBool(key).value_or(fallback);
  } catch (const StorageError&) {
    // A value that is not a boolean reads as nothing stored.
    return fallback;
  }
}

QVariantList PlaySettingsModel::rows() const {
  QVariantList list;
  for (const SwitchRow& row : switchRows()) {
    list.append(QVariantMap{{"kind", "switch"},
                            {"key", row.key},
                            {"label", row.label},
                            {"icon", row.icon},
                            {"value", value(QString::fromLatin1(row.key))}});
  }
  if (_withMore) {
    list.append(QVariantMap{{"kind", "more"},
                            {"key", QString()},
                            {"label", "Profile & more"},
                            {"icon", "manage_accounts"}});
  }
  return list;
}

void PlaySettingsModel::setSwitch(const QString& key, bool value) {
  // The task is not awaited: the write carries on by itself, and the switch's value changes only
  // through the later `refresh`.
  writeThenRefresh(this, _prefs, key, value);
}

void PlaySettingsModel::chooseMore() {
  // Only remembers the choice, and ignores it when the row was not offered; the waiter hears of it
  // once the dialog has closed.
  if (_withMore) _moreChosen = true;
}

void PlaySettingsModel::dialogClosed() {
  _closed.complete(_moreChosen);
}

}  // namespace ludo

#pragma once

// moc cannot read the C++20 library headers behind the coroutine result.
#ifndef Q_MOC_RUN
#include <platform/shared_result.h>
#endif

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>
#include <QVariantList>

namespace ludo {

class PreferenceStore;

// The rows of the quick settings dialog and their writes. Every read comes from the store; a
// completed write updates the switches' values in place (so the rows, and the focus on one of
// them, stay), a failed one leaves the dialog as it was. As a list model its roles are
// "kind", "key", "label", "icon" and "value", the fields of `rows`.
class PlaySettingsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by showPlaySettings")
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

 public:
  struct SwitchRow {
    const char* key;
    const char* label;
    const char* icon;
    bool whenAbsent;
  };
  static const QList<SwitchRow>& switchRows();

  enum Role { KindRole = Qt::UserRole + 1, KeyRole, LabelRole, IconRole, ValueRole };

  PlaySettingsModel(PreferenceStore& prefs, bool withMore, QObject* parent = nullptr);
  ~PlaySettingsModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Maps with "kind" ("switch" or "more"), "key", "label", "icon" and, for switches, "value".
  QVariantList rows() const;
  bool value(const QString& key) const;

  Q_INVOKABLE void setSwitch(const QString& key, bool value);
  // Re-reads the switches from the store; called when a write has completed.
  void refresh();
  // "Profile & more" was chosen: the dialog closes, and its action runs once it has.
  Q_INVOKABLE void chooseMore();
  Q_INVOKABLE void dialogClosed();

  // Completes when the dialog has closed (or gone), with whether "Profile & more" was chosen.
  SharedResult<bool> closed() const { return _closed; }

 signals:
  void rowsChanged();

 private:
  PreferenceStore& _prefs;
  bool _withMore;
  bool _moreChosen = false;
  SharedResult<bool> _closed;
};

}  // namespace ludo

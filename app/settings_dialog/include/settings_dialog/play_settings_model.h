#pragma once

// moc cannot read the C++20 library headers behind the coroutine result.
#ifndef Q_MOC_RUN
#include <platform/shared_result.h>
#endif

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace ludo {

class PreferenceStore;

// The rows of the quick settings dialog and their writes. Every read of `rows` comes from the
// store; a completed write announces new rows, a failed one leaves the dialog as it was.
class PlaySettingsModel : public QObject {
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

  PlaySettingsModel(PreferenceStore& prefs, bool withMore, QObject* parent = nullptr);
  ~PlaySettingsModel() override;

  // Maps with "kind" ("switch" or "more"), "key", "label", "icon" and, for switches, "value".
  QVariantList rows() const;
  bool value(const QString& key) const;

  Q_INVOKABLE void setSwitch(const QString& key, bool value);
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

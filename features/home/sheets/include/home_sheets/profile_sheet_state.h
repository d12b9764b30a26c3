#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <memory>

namespace ludo {

class PlaySettingsModel;
class PreferenceStore;

// The profile and settings sheet. Its three switches read and write the same keys, with the
// same defaults, as the quick settings dialog, through that dialog's own model, so the two can
// never disagree. A switch shows the stored value: it moves once the write has landed.
class ProfileSheetState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the home screen")
  Q_PROPERTY(QVariantList switches READ switches NOTIFY switchesChanged)
  // The rows stay the same objects while values change, so a toggled switch keeps the keyboard
  // focus and slides instead of being rebuilt.
  Q_PROPERTY(QVariantList switchRows READ switchRows CONSTANT)
  Q_PROPERTY(QVariantMap values READ values NOTIFY switchesChanged)

 public:
  static constexpr const char* kPrivacyMessage =
      "Privacy policy URL is not configured in this development build.";
  // The sheet's results: what the home screen runs once the sheet has closed.
  static constexpr const char* kRegister = "register";

  explicit ProfileSheetState(std::shared_ptr<PreferenceStore> prefs, QObject* parent = nullptr);
  ~ProfileSheetState() override;

  // Maps with "key", "label" and "value", in the sheet's order.
  QVariantList switches() const;
  // Maps with "key" and "label", in the sheet's order.
  QVariantList switchRows() const;
  // The stored value of each switch, by key.
  QVariantMap values() const;
  bool value(const QString& key) const;

  Q_INVOKABLE void setSwitch(const QString& key, bool value);
  // Shows the privacy message on the snack bar nearest to `context`, while the sheet is open.
  Q_INVOKABLE void showPrivacyPolicy(QQuickItem* context);
  Q_INVOKABLE void sheetClosed() { _open = false; }
  bool open() const { return _open; }

 signals:
  void switchesChanged();

 private:
  std::shared_ptr<PreferenceStore> _prefs;
  std::unique_ptr<PlaySettingsModel> _settings;
  bool _open = true;
};

}  // namespace ludo

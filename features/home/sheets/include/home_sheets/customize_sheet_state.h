#pragma once

#include "home_sheets/account_services.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace ludo {

class AdService;
class PreferenceStore;

// The customize sheet: equip Pearl, unlock Aurora with a rewarded video, and in builds with
// account services check a verified unlock. Made afresh at each opening. The skin is written
// only after a confirmed reward or entitlement, and a write that lands after the sheet closed
// still stands.
class CustomizeSheetState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the home screen")
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString unlockLabel READ unlockLabel NOTIFY busyChanged)
  Q_PROPERTY(bool canCheckUnlock READ canCheckUnlock CONSTANT)
  Q_PROPERTY(QString roomiestStatus READ roomiestStatus CONSTANT)

 public:
  static constexpr const char* kDevelopmentUser = "development";
  static constexpr const char* kPearlEquipped = "Pearl equipped.";
  static constexpr const char* kRewardEarned = "Aurora equipped for this development preview.";
  static constexpr const char* kNoReward =
      "No reward video is available right now. Please try again later.";
  static constexpr const char* kEntitled = "Aurora equipped.";
  static constexpr const char* kNotEntitled = "No verified unlock yet.";

  CustomizeSheetState(std::shared_ptr<PreferenceStore> prefs, std::shared_ptr<AdService> ads,
                      AccountServices accounts, QObject* parent = nullptr);
  ~CustomizeSheetState() override;

  bool busy() const { return _busy; }
  QString status() const { return _status; }
  QString unlockLabel() const;
  bool canCheckUnlock() const { return _accounts.configured; }
  // The outcome message of this build that takes the most room: the sheet keeps room for it
  // from the start, so an outcome never makes the sheet grow under the pointer.
  QString roomiestStatus() const;

  Q_INVOKABLE void equipPearl();
  Q_INVOKABLE void unlock();
  Q_INVOKABLE void checkUnlock();
  Q_INVOKABLE void sheetClosed() { _open = false; }
  bool open() const { return _open; }

  // The same steps, for callers that wait for them.
  QCoro::Task<> runEquipPearl();
  QCoro::Task<> runUnlock();
  QCoro::Task<> runCheckUnlock();

 signals:
  void busyChanged();
  void statusChanged();

 private:
  static bool alive(const QPointer<CustomizeSheetState>& self) { return self && self->_open; }
  void setBusy(bool busy);
  void setStatus(const QString& status);

  std::shared_ptr<PreferenceStore> _prefs;
  std::shared_ptr<AdService> _ads;
  AccountServices _accounts;
  bool _busy = false;
  QString _status;
  bool _open = true;
};

}  // namespace ludo

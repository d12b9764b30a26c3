/*
 * Runs the three actions of the customize sheet as coroutines: equipping Pearl, watching a
 * rewarded video for Aurora, and checking an account's entitlement. Each run stores the skin first
 * and reports a status text afterwards, so a failed write shows its error text instead of a
 * success. The runs copy the shared services into their own frames before they first suspend and
 * reach the sheet again only through a guarded pointer. Of the three, only the video run uses the
 * busy flag, which relabels its button and blocks a second start.
 */
#include "home_sheets/customize_sheet_state.h"

#include "monetization/ad_service.h"
#include "platform/preference_keys.h"
#include "platform/preference_store.h"

#include <exception>

namespace ludo {

namespace {

const QString kSkinKey = QString::fromLatin1(preference_keys::kSkin);

QString failureText(const std::exception& error) {
  return QString::fromUtf8(error.what());
}

}  // namespace

CustomizeSheetState::CustomizeSheetState(std::shared_ptr<PreferenceStore> prefs,
                                         std::shared_ptr<AdService> ads, AccountServices accounts,
                                         QObject* parent)
    : QObject(parent),
      _prefs(std::move(prefs)),
      _ads(std::move(ads)),
      _accounts(std::move(accounts)) {}

CustomizeSheetState::~CustomizeSheetState() = default;

QString CustomizeSheetState::roomiestStatus() const {
  // The longest of the fixed outcomes; a failure's own text may still take more.
  return QString::fromUtf8(kNoReward);
}

QString CustomizeSheetState::unlockLabel() const {
  return _busy ? QStringLiteral("Loading video…") : QStringLiteral("Watch & unlock Aurora");
}

void CustomizeSheetState::equipPearl() {
  runEquipPearl();
}

void CustomizeSheetState::unlock() {
  // A QCoro task starts running at the call, so runUnlock() has raised the flag before unlock()
  // returns, and a second tap starts no second video.
  if (_busy) return;
  runUnlock();
}

void CustomizeSheetState::checkUnlock() {
  if (!canCheckUnlock()) return;
  runCheckUnlock();
}

QCoro::Task<> CustomizeSheetState::runEquipPearl() {
  QPointer<CustomizeSheetState> self(this);
  std::shared_ptr<PreferenceStore> prefs = _prefs;
  const QString pearl = QStringLiteral("pearl");
  // Success is the starting value; an exception from the write replaces it.
  QString status = QString::fromUtf8(kPearlEquipped);
  try {
    QCoro::Task<> writing = prefs->writeString(kSkinKey, pearl);
    co_await writing;
  } catch (const std::exception& error) {
    status = failureText(error);
  }
  if (alive(self)) self->setStatus(status);
}

QCoro::Task<> CustomizeSheetState::runUnlock() {
  QPointer<CustomizeSheetState> self(this);
  // Kept here, not read through the sheet: the reward may arrive after the sheet has gone.
  std::shared_ptr<PreferenceStore> prefs = _prefs;
  std::shared_ptr<AdService> ads = _ads;
  const AccountServices accounts = _accounts;
  setBusy(true);
  // Clearing also makes a repeated outcome count as a change: setStatus() ignores equal text, so a
  // second "no reward" would otherwise emit nothing.
  setStatus(QString());

  QString status;
  try {
    QString userId = QString::fromUtf8(kDevelopmentUser);
    // An empty callable is skipped, since calling it would throw, and when nobody is signed in the
    // development id stays.
    if (accounts.configured && accounts.currentUserId) {
      if (std::optional<QString> signedIn = accounts.currentUserId()) userId = *signedIn;
    }
    QCoro::Task<bool> watching = ads->reward(userId);
    const bool earned = co_await watching;
    if (earned) {
      const QString aurora = QStringLiteral("aurora");
      QCoro::Task<> writing = prefs->writeString(kSkinKey, aurora);
      co_await writing;
      status = QString::fromUtf8(kRewardEarned);
    } else {
      status = QString::fromUtf8(kNoReward);
    }
  } catch (const std::exception& error) {
    status = failureText(error);
  }
  // A sheet closed meanwhile drops its messages; the skin written above stands.
  if (!alive(self)) co_return;
  // The status goes first, so whoever reacts to busyChanged already finds the outcome in place.
  self->setStatus(status);
  self->setBusy(false);
}

QCoro::Task<> CustomizeSheetState::runCheckUnlock() {
  QPointer<CustomizeSheetState> self(this);
  std::shared_ptr<PreferenceStore> prefs = _prefs;
  const AccountServices accounts = _accounts;
  QString status;
  try {
    std::optional<QString> userId =
        accounts.currentUserId ? accounts.currentUserId() : std::optional<QString>();
    // Thrown inside this try block, so a missing user, or a missing currentUserId callable,
    // becomes a status text like any other failure, and the entitlement is not asked for.
    if (!userId) throw std::runtime_error("No signed-in user.");
    const QString id = *userId;
    QCoro::Task<bool> checking = accounts.auroraEntitlement(id);
    const bool entitled = co_await checking;
    if (entitled) {
      const QString aurora = QStringLiteral("aurora");
      QCoro::Task<> writing = prefs->writeString(kSkinKey, aurora);
      co_await writing;
      status = QString::fromUtf8(kEntitled);
    } else {
      status = QString::fromUtf8(kNotEntitled);
    }
  } catch (const std::exception& error) {
    status = failureText(error);
  }
  if (alive(self)) self->setStatus(status);
}

void CustomizeSheetState::setBusy(bool busy) {
  if (_busy == busy) return;
  _busy = busy;
  emit busyChanged();
}

void CustomizeSheetState::setStatus(const QString& status) {
  if (_status == status) return;
  _status = status;
  emit statusChanged();
}

}  // namespace ludo

#pragma once

#include "home_sheets/account_services.h"

#include <QCoro/QCoroTask>

#include <memory>

class QQuickItem;

namespace ludo {

class AdService;
class PreferenceStore;

// The profile and settings sheet over the window of `context`. Completes when it has closed,
// with true when the player chose to register (the sheet is gone by then).
QCoro::Task<bool> showProfileSheet(QQuickItem* context, std::shared_ptr<PreferenceStore> prefs);

// The customize sheet; completes when it has closed.
QCoro::Task<> showCustomizeSheet(QQuickItem* context, std::shared_ptr<PreferenceStore> prefs,
                                 std::shared_ptr<AdService> ads, AccountServices accounts);

// The rules dialog, opened on its first page; completes when it has closed.
QCoro::Task<> showRulesDialog(QQuickItem* context);

}  // namespace ludo

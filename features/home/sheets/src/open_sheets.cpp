/*
 * Opens the home screen's modal sheets and dialogs from QML files in the resources and waits until
 * each one closes. The two sheets get a state object that is parented to the calling item and
 * passed in as "sheetState"; the rules dialog gets no properties. After the wait, a state that
 * still exists is told of the closing and then deleted.
 */
#include "home_sheets/open_sheets.h"

#include "home_sheets/customize_sheet_state.h"
#include "home_sheets/profile_sheet_state.h"
#include "theme/show_modal.h"

#include <QPointer>
#include <QQuickItem>

namespace ludo {

namespace {

QUrl sheetFile(const char* name) {
  return QUrl(QStringLiteral("qrc:/Ludo/Home/Sheets/qml/") + QString::fromLatin1(name));
}

}  // namespace

QCoro::Task<bool> showProfileSheet(QQuickItem* context, std::shared_ptr<PreferenceStore> prefs) {
  if (!context) co_return false;
  // Owned by the calling view, like the sheet: both go when it goes.
  QPointer<ProfileSheetState> state(new ProfileSheetState(std::move(prefs), context));
  const QUrl source = sheetFile("ProfileSheet.qml");
  const QVariantMap properties{{"sheetState", QVariant::fromValue(state.data())}};
  // Named first, then awaited: see platform/co_await_temporaries.h.
  QCoro::Task<QVariant> sheet = showModal(context, source, properties);
  const QVariant result = co_await sheet;
  // The pointer is null here if the calling item was destroyed during the wait, because its child
  // state went with it.
  if (state) {
    state->sheetClosed();
    // Deletion waits for the event loop, so QML that still refers to the state in this turn does
    // not meet a destroyed object.
    state->deleteLater();
  }
  // True means the sheet closed with the register result; any other way of closing gives false.
  co_return result.toString() == QLatin1String(ProfileSheetState::kRegister);
}

QCoro::Task<> showCustomizeSheet(QQuickItem* context, std::shared_ptr<PreferenceStore> prefs,
                                 std::shared_ptr<AdService> ads, AccountServices accounts) {
  // Leaving before the state is created matters: with no parent, nothing would own it during the
  // wait.
  if (!context) co_return;
  QPointer<CustomizeSheetState> state(
      new CustomizeSheetState(std::move(prefs), std::move(ads), std::move(accounts), context));
  const QUrl source = sheetFile("CustomizeSheet.qml");
  const QVariantMap properties{{"sheetState", QVariant::fromValue(state.data())}};
  QCoro::Task<QVariant> sheet = showModal(context, source, properties);
  co_await sheet;
  if (state) {
    state->sheetClosed();
    state->deleteLater();
  }
}

QCoro::Task<> showRulesDialog(QQuickItem* context) {
  const QUrl source = sheetFile("RulesDialog.qml");
  QCoro::Task<QVariant> dialog = showModal(context, source);
  co_await dialog;
}

}  // namespace ludo

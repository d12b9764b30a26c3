// The home screen's ways into the profile and settings sheet, the customize sheet, the rules
// dialog, the records screen and the registration screen.
#include "auth/onboarding_state.h"
#include "data/local_store.h"
#include "home/home_screen_state.h"
#include "home_sheets/account_services.h"
#include "home_sheets/open_sheets.h"
#include "navigation/navigator.h"
#include "records/records_screen_state.h"
#include "theme/snack_bar_messenger.h"

#include <QUrl>

namespace ludo {

QCoro::Task<> HomeScreenState::_settings() {
  LocalStore* local = store();
  if (!local || !_page) co_return;
  QPointer<HomeScreenState> self(this);
  QQuickItem* page = _page;
  std::shared_ptr<PreferenceStore> prefs = local->prefsHandle();
  // Named first, then awaited: see platform/co_await_temporaries.h.
  QCoro::Task<bool> sheet = showProfileSheet(page, prefs);
  const bool registering = co_await sheet;
  if (!self || !self->shown()) co_return;
  // The sheet has gone by now; the registration runs on its own, not awaited.
  if (registering) self->launch(self->_register());
}

QCoro::Task<> HomeScreenState::_cosmetics() {
  LocalStore* local = store();
  if (!local || !_page || !_app) co_return;
  QQuickItem* page = _page;
  std::shared_ptr<PreferenceStore> prefs = local->prefsHandle();
  std::shared_ptr<AdService> ads = _app->adService();
  AccountServices accounts = AccountServices::standard();
  QCoro::Task<> sheet = showCustomizeSheet(page, prefs, ads, accounts);
  co_await sheet;
}

QCoro::Task<> HomeScreenState::_rules() {
  // Returns once the dialog is shown; it closes by itself.
  if (_page) showRulesDialog(_page);
  co_return;
}

namespace {

// Pushes the page in `file` showing `state` and completes once it has closed. The state is also
// owned by the home page, so one whose page is still open when the app ends goes with it.
QCoro::Task<> showPage(QPointer<Navigator> nav, QString file, QPointer<QObject> state) {
  struct Release {
    QPointer<QObject> state;
    ~Release() {
      if (state) state->deleteLater();
    }
  } release{state};
  const QVariant page = QUrl(file);
  const QVariantMap properties{{QStringLiteral("pageState"), QVariant::fromValue(state.data())}};
  QCoro::Task<QVariant> shown = nav->push(page, properties);
  QVariant closed = co_await shown;
  Q_UNUSED(closed);
}

}  // namespace

QCoro::Task<> HomeScreenState::_records() {
  QPointer<Navigator> nav = navigator();
  if (!nav || !_app || !_app->store()) co_return;
  QPointer<QObject> state(new RecordsScreenState(_app->store(), _page));
  QCoro::Task<> shown =
      showPage(nav, QStringLiteral("qrc:/Ludo/Records/qml/RecordsScreen.qml"), state);
  co_await shown;
}

QCoro::Task<> HomeScreenState::_register() {
  // Without account services there is nothing to register with: say why and stay.
  if (const QString error = startupError(); !error.isEmpty()) {
    notifyError(_page, error);
    co_return;
  }
  LocalStore* local = store();
  QPointer<Navigator> nav = navigator();
  if (!local || !nav) co_return;
  QPointer<HomeScreenState> self(this);
  QPointer<OnboardingState> state(new OnboardingState(local->prefsHandle(), _page));
  state->setShownCheck([nav, state] { return nav && state && nav->isShown(state->page()); });
  state->setOnDone([nav, state] {
    if (nav && state && state->page()) nav->close(state->page());
  });
  QCoro::Task<> shown =
      showPage(nav, QStringLiteral("qrc:/Ludo/Auth/qml/Onboarding.qml"), state.data());
  co_await shown;
  // A name saved there shows in the top row at once.
  if (self && self->shown()) self->refresh();
}

}  // namespace ludo

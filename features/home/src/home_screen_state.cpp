/*
 * Drives the home screen: the player's name, the saved match and the ways to other pages. Once the
 * component is complete it follows the scope's match controller and queues the restore of the
 * saved match, after which the mode cards start to act. The open functions hand a coroutine to
 * launch(), and report() turns an exception escaping from it into a message on the page.
 * Coroutines that use this object after a wait hold a QPointer to it, because the page can be
 * destroyed meanwhile.
 */
#include "home/home_screen_state.h"

#include "data/local_store.h"
#include "game/match_controller.h"
#include "monetization/ad_service.h"
#include "navigation/navigator.h"
#include "platform/preference_keys.h"
#include "session/ludo_app.h"
#include "settings_dialog/show_play_settings.h"
#include "theme/snack_bar_messenger.h"

#include <QMetaObject>

#include <exception>

namespace ludo {

namespace {

// Defaults only; setSetupPage and setGamePage can put other pages in their place.
constexpr const char* kSetupPage = "qrc:/Ludo/Setup/qml/SetupScreen.qml";
constexpr const char* kGamePage = "qrc:/Ludo/GameScreen/qml/GameScreen.qml";

// Rethrowing is how the content of an exception_ptr is reached. The pointer must not be null,
// which report() checks first; anything not derived from std::exception gets the general text.
QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Something went wrong.");
  }
}

}  // namespace

HomeScreenState::HomeScreenState(QObject* parent)
    : QObject(parent),
      _setupPage(QString::fromUtf8(kSetupPage)),
      _gamePage(QString::fromUtf8(kGamePage)) {}

HomeScreenState::~HomeScreenState() = default;

// The name is read from the app's store, so it is announced along with the app. The match is
// picked up only in componentComplete, so the app has to be set before that.
void HomeScreenState::setApp(LudoApp* app) {
  if (_app == app) return;
  _app = app;
  emit appChanged();
  emit nameChanged();
}

void HomeScreenState::setPage(QQuickItem* page) {
  if (_page == page) return;
  _page = page;
  emit pageChanged();
}

void HomeScreenState::setSetupPage(const QVariant& page) {
  _setupPage = page;
  emit pagesChanged();
}

void HomeScreenState::setGamePage(const QVariant& page) {
  _gamePage = page;
  emit pagesChanged();
}

// The pointer is borrowed from the app, and is null without an app or before the app has a store.
LocalStore* HomeScreenState::store() const {
  return _app && _app->store() ? _app->store().get() : nullptr;
}

QString HomeScreenState::startupError() const {
  return _app ? _app->startupError() : QString();
}

Navigator* HomeScreenState::navigator() const {
  return Navigator::of(_page);
}

// Also false without a page or navigator, so a true result lets callers use navigator() right
// away.
bool HomeScreenState::shown() const {
  Navigator* nav = navigator();
  return _page && nav && nav->isShown(_page);
}

QString HomeScreenState::name() const {
  LocalStore* local = store();
  const std::optional<QString> stored =
      local ? local->prefs().readString(QString::fromLatin1(preference_keys::kProfileName))
            : std::nullopt;
  // The guest name stands in only when nothing is stored; a stored empty string is returned as it
  // is.
  return stored ? *stored : QString::fromUtf8(kGuest);
}

// A finished match counts too, as long as the controller keeps its state; continueLabel relies on
// this to offer the last result.
bool HomeScreenState::hasMatch() const {
  return _controller && _controller->state();
}

QString HomeScreenState::continueLabel() const {
  // hasMatch() comes first because the controller or its state may be null.
  const bool over = hasMatch() && _controller->state()->over();
  return over ? QStringLiteral("View Last Result") : QStringLiteral("Continue Last Game");
}

void HomeScreenState::componentComplete() {
  _complete = true;
  ProviderContainer* scope = _app ? _app->scope() : nullptr;
  if (!scope) return;
  follow(scope->read(matchProvider));
  // A rebuilt match provider is a new controller to watch.
  connect(scope, &ProviderContainer::changed, this, [this, scope](const QString& provider) {
    // The signal carries only a provider's name, so the controller is read again from the scope.
    if (provider == QString::fromStdString(matchProvider.name)) follow(scope->read(matchProvider));
  });
  // The restore runs as its own task, after creation has returned.
  QMetaObject::invokeMethod(
      this, [this] { launch(restoreAtCreation()); }, Qt::QueuedConnection);
}

// The old controller is disconnected first, so its changes no longer arrive here and following the
// same one twice does not double the signals. A null controller is allowed and reads as no match.
void HomeScreenState::follow(std::shared_ptr<MatchController> controller) {
  if (_controller) disconnect(_controller.get(), nullptr, this, nullptr);
  _controller = std::move(controller);
  if (_controller)
    connect(_controller.get(), &MatchController::changed, this, &HomeScreenState::matchChanged);
  emit matchChanged();
}

QCoro::Task<> HomeScreenState::restoreAtCreation() {
  QPointer<HomeScreenState> self(this);
  // This copy keeps the controller alive during the restore, even if follow() switches to another
  // one meanwhile.
  std::shared_ptr<MatchController> controller = _controller;
  if (!controller || !store()) co_return;
  try {
    QCoro::Task<> restoring = controller->restore();
    co_await restoring;
  } catch (...) {
    // The store decides what becomes of a saved match it cannot hand out; the player starts
    // afresh instead of facing mode cards that never wake up.
  }
  if (!self || !self->shown()) co_return;
  self->setReady();
}

// Goes one way only: once ready, the page stays ready and the signal is not sent again.
void HomeScreenState::setReady() {
  if (_ready) return;
  _ready = true;
  emit readyChanged();
}

void HomeScreenState::setOpening(bool opening) {
  if (_opening == opening) return;
  _opening = opening;
  emit openingChanged();
}

QCoro::Task<> HomeScreenState::openGame() {
  if (_opening || !shown()) co_return;
  // Set before the first wait, so a second tap finds the flag and returns at once.
  setOpening(true);
  QPointer<HomeScreenState> self(this);
  QPointer<Navigator> nav = navigator();
  // The game screen works on the match of the scope's matchProvider.
  QObject* scope = _app ? _app->scope() : nullptr;
  QObject* adService = _app && _app->adService() ? _app->adService().get() : nullptr;
  const QVariantMap properties{{QStringLiteral("scope"), QVariant::fromValue(scope)},
                               {QStringLiteral("adService"), QVariant::fromValue(adService)}};
  const QVariant page = _gamePage;
  try {
    // Completes when the game page closes, not when it appears.
    QVariant closed = co_await nav->push(page, properties);
    Q_UNUSED(closed);
  } catch (...) {
    // Without this reset a failed push would block every later opening. The exception goes on to
    // report(), which shows it.
    if (self) self->setOpening(false);
    throw;
  }
  if (!self || !self->shown()) co_return;
  self->setOpening(false);
  // The name is announced again so that the top row reads the stored value afresh.
  emit self->nameChanged();
}

QCoro::Task<> HomeScreenState::setup(bool computer) {
  // One setup page at a time: a quick second tap on a card would stack a second one.
  if (_settingUp || !shown()) co_return;
  _settingUp = true;
  QPointer<HomeScreenState> self(this);
  QPointer<Navigator> nav = navigator();
  const QVariantMap properties{{QStringLiteral("app"), QVariant::fromValue(_app.data())},
                               {QStringLiteral("computer"), computer},
                               {QStringLiteral("playerName"), name()}};
  const QVariant page = _setupPage;
  QVariant result;
  try {
    result = co_await nav->push(page, properties);
  } catch (...) {
    if (self) self->_settingUp = false;
    throw;
  }
  if (!self) co_return;
  self->_settingUp = false;
  // Only a real bool counts as a start: an invalid QVariant from a page closed without a choice,
  // or a string "true" that toBool() would accept, opens no game.
  const bool started = result.typeId() == QMetaType::Bool && result.toBool();
  if (!started || !self->shown()) co_return;
  // Awaited within the same task, so a failure to open the game is reported like one of the setup
  // page.
  co_await self->openGame();
}

QCoro::Task<> HomeScreenState::_quickSettings() {
  LocalStore* local = store();
  if (!local || !_page) co_return;
  QPointer<HomeScreenState> self(this);
  // Runs the profile sheet as a task of its own, with its own error report, and does nothing if
  // the page has gone.
  std::function<void()> more = [self] {
    if (self) self->launch(self->_settings());
  };
  // Named first, then awaited (platform/co_await_temporaries.h): `more` points to this page.
  QCoro::Task<> dialog = showPlaySettings(_page, local->prefs(), more);
  co_await dialog;
}

// The task returned by report() is dropped on purpose: a QCoro coroutine runs on without its Task
// object, and report() lets no exception of the awaited task escape.
void HomeScreenState::launch(QCoro::Task<> task) {
  report(std::move(task));
}

// Takes the task by value, so it lives in this coroutine's frame until it has finished. An error
// is dropped silently if the page has gone, as there is nowhere left to show it.
QCoro::Task<> HomeScreenState::report(QCoro::Task<> task) {
  QPointer<HomeScreenState> self(this);
  std::exception_ptr error;
  try {
    co_await std::move(task);
  } catch (...) {
    error = std::current_exception();
  }
  if (error && self && self->_page) notifyError(self->_page, errorText(error));
}

void HomeScreenState::continueGame() {
  launch(openGame());
}

void HomeScreenState::chooseMode(bool computer) {
  // The cards act only once the saved match has been restored.
  if (!_ready) return;
  launch(setup(computer));
}

void HomeScreenState::openQuickSettings() {
  launch(_quickSettings());
}
void HomeScreenState::openProfile() {
  launch(_settings());
}
void HomeScreenState::openRules() {
  launch(_rules());
}
void HomeScreenState::openRecords() {
  launch(_records());
}
void HomeScreenState::openCustomize() {
  launch(_cosmetics());
}
void HomeScreenState::openRegister() {
  launch(_register());
}

// Nothing is cached here, so sending the signals is enough to make bindings read the name and the
// match again.
void HomeScreenState::refresh() {
  emit nameChanged();
  emit matchChanged();
}

}  // namespace ludo

/*
 * Holds what the game page shows and connects it to the match. The controller is found through the
 * provider scope; each change it reports runs refresh(), which caches the drawn position and
 * preferences and emits changed(), and the getters answer from that cache and the controller's
 * live flags. create() subscribes to the lifecycle and waits for the first frame, which claims
 * back requests and resumes the match. The ad service must be set before create(), the one place
 * that starts gameplay on it. Hooks, where set, stand in for the navigator and the lifecycle.
 */
#include "game_screen/game_screen_state.h"

#include "data/local_store.h"
#include "game/match_controller.h"
#include "game_screen/game_texts.h"
#include "game_screen/seat_panels.h"
#include "monetization/ad_service.h"
#include "navigation/navigator.h"
#include "platform/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/provider_container.h"
#include "platform/storage_error.h"
#include "rendering/board_orientation.h"

#include <QQuickWindow>

#include <algorithm>

namespace ludo {

namespace {

// A control taken away leaves the focus with the nearest focus scope around it (the die's
// loader, the page, the window's root), none of which the player can reach by Tab.
bool focusIsAdrift(const QQuickItem* focused) {
  // A focus scope that takes Tab itself counts as a real control; no focus at all counts as
  // adrift.
  return !focused ||
         (focused->flags().testFlag(QQuickItem::ItemIsFocusScope) && !focused->activeFocusOnTab());
}

}  // namespace

QUrl GameScreenState::leaveDialogSource() {
  return QUrl(QStringLiteral("qrc:/Ludo/GameScreen/qml/LeaveDialog.qml"));
}

QUrl GameScreenState::moveSheetSource() {
  return QUrl(QStringLiteral("qrc:/Ludo/GameScreen/qml/MoveSheet.qml"));
}

QUrl GameScreenState::tokenSheetSource() {
  return QUrl(QStringLiteral("qrc:/Ludo/GameScreen/qml/TokenSheet.qml"));
}

GameScreenState::GameScreenState(QObject* parent) : QObject(parent) {}

GameScreenState::~GameScreenState() {
  // Disposal tells the ad network that gameplay stopped; it neither pauses nor stores the
  // match (leave and the lifecycle did that).
  if (_created && _adService) _adService->stopGameplay();
}

void GameScreenState::setPage(QQuickItem* page) {
  if (_page == page) return;
  _page = page;
  disconnect(_pageWindowLink);
  // The page may not be in a window yet, or may move to another one, so the focus watch is set up
  // again at each change of window.
  if (_page) {
    _pageWindowLink =
        connect(_page, &QQuickItem::windowChanged, this, &GameScreenState::watchFocus);
  }
  watchFocus();
  emit wiringChanged();
  // Before create() nothing is armed; create() does it itself, so page and creation can come in
  // either order.
  if (_created) armFirstFrame();
}

QObject* GameScreenState::scopeObject() const {
  return _scope.data();
}

void GameScreenState::setScopeObject(QObject* scope) {
  // An object of another type casts to null and so clears the scope.
  setScope(qobject_cast<ProviderContainer*>(scope));
}

QObject* GameScreenState::adServiceObject() const {
  return _adService.data();
}

void GameScreenState::setAdServiceObject(QObject* adService) {
  setAdService(qobject_cast<AdService*>(adService));
}

void GameScreenState::setScope(ProviderContainer* scope) {
  if (_scope == scope) return;
  _scope = scope;
  // Without this the controller of the old scope would go on triggering refreshes.
  disconnect(_controllerLink);
  if (auto match = controller()) {
    _controllerLink =
        connect(match.get(), &MatchController::changed, this, &GameScreenState::refresh);
  }
  refresh();
  emit wiringChanged();
}

void GameScreenState::setAdService(AdService* adService) {
  if (_adService == adService) return;
  _adService = adService;
  emit wiringChanged();
}

// Looked up on each call instead of being stored. Callers keep the returned shared pointer for as
// long as they use the match, across waits too.
std::shared_ptr<MatchController> GameScreenState::controller() const {
  if (!_scope) return nullptr;
  return _scope->read(matchProvider);
}

// Null only when there is no scope. The store keeps ownership of the preferences.
PreferenceStore* GameScreenState::prefs() const {
  if (!_scope) return nullptr;
  return &_scope->read(storeProvider)->prefs();
}

void GameScreenState::refresh() {
  const auto match = controller();
  // The order matters: legalMoves() reads _published, so the snapshot must be replaced before the
  // movable tokens are collected. Position and moves come from the same snapshot and always agree.
  _published = match ? match->drawn() : nullptr;
  _drawn = _published ? _published->state() : nullptr;
  _movable.clear();
  for (int token : distinctTokens(legalMoves())) _movable.append(token);

  // Defaults come first, so a missing scope or an unset preference leaves them standing.
  _skin = QStringLiteral("pearl");
  _reduceMotion = false;
  if (PreferenceStore* store = prefs()) {
    _skin = store->readString(QString::fromLatin1(preference_keys::kSkin)).value_or(_skin);
    try {
      _reduceMotion =
          store->readBool(QString::fromLatin1(preference_keys::kReduceMotion)).value_or(false);
    } catch (const StorageError&) {
      // A value that is not a boolean reads as its default.
    }
  }
  // The bank is brought up to date before the signal, so listeners see dice and position in step.
  _bank.update(_drawn.get());
  emit changed();
}

const std::vector<Move>& GameScreenState::legalMoves() const {
  // Gives the reference something to point at when there is no match. With a match the reference
  // lives only as long as the snapshot, so a caller that waits needs a copy.
  static const std::vector<Move> none;
  return _published ? _published->legalMoves() : none;
}

TokenHopPtr GameScreenState::hop() const {
  const auto match = controller();
  return match ? match->hop() : nullptr;
}

CelebrationEventPtr GameScreenState::celebration() const {
  const auto match = controller();
  return match ? match->celebration() : nullptr;
}

bool GameScreenState::humanToMove() const {
  // The bots list is indexed by seat and holds true for a computer player.
  return _drawn && !_drawn->bots()[static_cast<std::size_t>(_drawn->turn())];
}

bool GameScreenState::busy() const {
  const auto match = controller();
  return match && match->busy();
}

bool GameScreenState::tokensEnabled() const {
  const auto match = controller();
  // humanToMove() is false without a drawn position, so _drawn can be dereferenced at the end of
  // this chain.
  return match && humanToMove() && !match->busy() && !match->paused() && !_drawn->over();
}

bool GameScreenState::rollEnabled() const {
  const auto match = controller();
  // tokensEnabled() is false without a controller, which is why match is not tested again here.
  return tokensEnabled() && match->mayRoll();
}

int GameScreenState::quarterTurns() const {
  return _drawn ? BoardOrientation(*_drawn).quarterTurns() : 0;
}

QVariantList GameScreenState::corners() const {
  QVariantList list;
  if (!_drawn) {
    // The page gets four entries even without a match.
    for (int corner = 0; corner < 4; ++corner) list.append(QVariantMap{{"present", false}});
    return list;
  }
  const auto match = controller();
  for (const SeatPanel& panel :
       seatPanels(*_drawn, quarterTurns(), rollEnabled(), match && match->rolling())) {
    list.append(panel.toVariant());
  }
  return list;
}

QList<bool> GameScreenState::cornerPresent() const {
  QList<bool> present;
  for (int corner = 0; corner < 4; ++corner) {
    // Uses the same corner mapping as seatPanels(), so layout and panels agree on which corners
    // are taken.
    present.append(_drawn && _drawn->isActive(seatAtCorner(corner, quarterTurns())));
  }
  return present;
}

QString GameScreenState::error() const {
  const auto match = controller();
  return match ? match->errorText() : QString();
}

bool GameScreenState::offlineOffered() const {
  const auto match = controller();
  return match && match->verified() && match->paused();
}

QString GameScreenState::modeLabel() const {
  return _drawn ? game_texts::modeLabel(*_drawn) : QString();
}

QString GameScreenState::rulesLabel() const {
  return _drawn ? game_texts::rulesLabel(_drawn->rules()) : QString();
}

// The order of the tests decides what is shown. A busy match shows no status at all, and a
// finished one that is also paused shows as finished.
GameScreenState::Status GameScreenState::status() const {
  const auto match = controller();
  if (!_drawn || !match || match->busy()) return Status::None;
  if (_drawn->over()) return Status::Finished;
  if (match->paused()) return Status::Paused;
  return Status::None;
}

QString GameScreenState::resumeLabel() const {
  return resumeEnabled() ? QStringLiteral("RESUME") : QStringLiteral("RESUMING\u2026");
}

bool GameScreenState::resumeEnabled() const {
  const auto match = controller();
  // The own flag covers the flow started from this page, the controller's covers a resume begun
  // elsewhere, such as after the settings dialog.
  return !_resuming && !(match && match->resuming());
}

QString GameScreenState::winnerTitle() const {
  return _drawn ? game_texts::winnerTitle(*_drawn) : QString();
}

QString GameScreenState::rankingLine() const {
  return _drawn ? game_texts::rankingLine(_drawn->ranks()) : QString();
}

QString GameScreenState::playAgainLabel() const {
  const auto match = controller();
  return match && match->restarting() ? QStringLiteral("STARTING\u2026")
                                      : QStringLiteral("PLAY AGAIN");
}

bool GameScreenState::playAgainEnabled() const {
  const auto match = controller();
  return match && !match->restarting() && !_leaving;
}

bool GameScreenState::homeEnabled() const {
  const auto match = controller();
  // Unlike playAgainEnabled() this does not look at _leaving; leave() itself drops a second call.
  return match && !match->restarting();
}

BoardLayout GameScreenState::layoutFor(double width, double height, int bankedDice,
                                       const QList<bool>& cornerPresent) const {
  // Corners the list does not mention count as present and extra entries are ignored: a list of
  // just {false, true} gives false, true, true, true.
  std::array<bool, 4> present{true, true, true, true};
  for (qsizetype corner = 0; corner < std::min<qsizetype>(4, cornerPresent.size()); ++corner) {
    present[static_cast<std::size_t>(corner)] = cornerPresent[corner];
  }
  return boardLayout(width, height, bankedDice, present);
}

bool GameScreenState::isShown() const {
  if (_hooks.isShown) return _hooks.isShown();
  if (!_page) return false;
  const Navigator* navigator = Navigator::of(_page);
  // A page that belongs to no navigator counts as not shown, which makes the flows stop after
  // their waits.
  return navigator && navigator->isShown(_page);
}

void GameScreenState::closePage() {
  if (_hooks.closePage) {
    _hooks.closePage();
    return;
  }
  if (!_page) return;
  if (Navigator* navigator = Navigator::of(_page)) navigator->close(_page);
}

std::optional<AppLifecycleState> GameScreenState::lifecycleState() const {
  if (_hooks.lifecycle) return _hooks.lifecycle();
  return AppLifecycle::instance().state();
}

// Delays the start of the match until the page has really been drawn. It runs again when the page
// enters a window, and dropping the old link first keeps at most one connection alive.
void GameScreenState::armFirstFrame() {
  if (_firstFrameSeen || !_page) return;
  disconnect(_frameLink);
  if (QQuickWindow* window = _page->window()) {
    // Queued: a threaded render loop reports the swap from its own thread.
    _frameLink = connect(window, &QQuickWindow::frameSwapped, this, &GameScreenState::firstFrame,
                         Qt::QueuedConnection);
    // An idle window might not draw by itself, and then no swap would be reported; this asks for a
    // frame.
    window->update();
  } else {
    _frameLink = connect(_page, &QQuickItem::windowChanged, this, &GameScreenState::armFirstFrame,
                         Qt::QueuedConnection);
  }
}

void GameScreenState::firstFrame() {
  // Several swaps can be queued before the first is handled, and disconnecting does not recall
  // them. The flag lets just one through.
  if (_firstFrameSeen) return;
  _firstFrameSeen = true;
  disconnect(_frameLink);
  // Claimed before resuming, so a back press during the resume already asks the player.
  claimBackRequests();
  if (isShown()) pressResume();
}

void GameScreenState::claimBackRequests() {
  if (!_page) return;
  if (Navigator* navigator = Navigator::of(_page)) {
    // The navigator keeps this handler and may call it after the state is gone; the guarded
    // pointer then makes it answer false.
    navigator->setBackHandler(
        _page, [self = QPointer<GameScreenState>(this)] { return self && self->handleBack(); });
  }
}

// Follows the focus of the window the page is in now; the link to an earlier window is dropped
// first.
void GameScreenState::watchFocus() {
  disconnect(_focusLink);
  QQuickWindow* window = _page ? _page->window() : nullptr;
  if (!window) return;
  _focusLink =
      connect(window, &QQuickWindow::activeFocusItemChanged, this, &GameScreenState::focusMoved);
}

void GameScreenState::focusMoved() {
  QQuickWindow* window = _page ? _page->window() : nullptr;
  if (!window) return;
  QQuickItem* focused = window->activeFocusItem();
  // Three cases: focus on the die sets the memory, focus on another real control clears it, and
  // adrift focus leaves it alone. The last is what happens when the focused die is taken away, so
  // the wish to stay on the die survives until a new one appears.
  if (focused && focused == _die) {
    _dieKeepsFocus = true;
  } else if (!focusIsAdrift(focused)) {
    _dieKeepsFocus = false;
  }
}

void GameScreenState::dieShown(QQuickItem* die, bool human) {
  _die = die;
  // Focus is handed over only for a human's die and only if the player was last on a die. While
  // computers play, their dice are recorded but not focused, and the memory lasts until the
  // human's next turn.
  if (!die || !human || !_dieKeepsFocus || !_page || !_page->window()) return;
  // A control the player has reached in the meantime keeps the focus.
  if (!focusIsAdrift(_page->window()->activeFocusItem())) return;
  die->forceActiveFocus(Qt::TabFocusReason);
}

void GameScreenState::create() {
  // A second call would connect the lifecycle twice and start gameplay again.
  if (_created) return;
  _created = true;
  connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, this,
          &GameScreenState::didChangeAppLifecycleState);
  if (_adService) {
    // Not awaited: a network that cannot start does not concern the match.
    [](QPointer<AdService> service) -> QCoro::Task<> {
      // The service comes in as a parameter because parameters are copied into the coroutine's
      // frame; a capture would vanish with the temporary lambda at the first wait.
      try {
        QCoro::Task<> started = service->startGameplay();
        co_await std::move(started);
      } catch (...) {
      }
    }(_adService);
  }
  armFirstFrame();
}

}  // namespace ludo

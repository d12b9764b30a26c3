// What the game screen does: resuming, leaving, settings, the lifecycle and the token and move
// choices. Every step that touches the page after a wait first checks that the state still
// exists and the page is still shown.
#include "game/match_controller.h"
#include "game_screen/game_screen_state.h"
#include "game_screen/game_texts.h"
#include "settings_dialog/show_play_settings.h"
#include "theme/show_modal.h"

#include <exception>

namespace ludo {

namespace {

// Runs a flow that nobody awaits; its failure has already been dealt with by the controller
// (which shows its error under the board) or needs no report.
QCoro::Task<> quietly(QCoro::Task<> flow) {
  // A QCoro task starts at once and runs on after its handle is dropped, so callers can ignore the
  // task returned here. Awaiting inside the try brings the flow's exception to this place, where
  // it ends.
  try {
    co_await std::move(flow);
  } catch (const std::exception&) {
  }
}

}  // namespace

QCoro::Task<QVariant> GameScreenState::openModal(QUrl source, QVariantMap properties) {
  // A hook, when set, replaces the real modal completely; the page is then not needed.
  if (_hooks.openModal) {
    QCoro::Task<QVariant> answer = _hooks.openModal(std::move(source), std::move(properties));
    const QVariant value = co_await std::move(answer);
    co_return value;
  }
  QCoro::Task<QVariant> answer = showModal(_page, std::move(source), std::move(properties));
  const QVariant value = co_await std::move(answer);
  co_return value;
}

QCoro::Task<> GameScreenState::showSettings() {
  if (_hooks.showSettings) {
    QCoro::Task<> shown = _hooks.showSettings();
    co_await std::move(shown);
    co_return;
  }
  PreferenceStore* store = prefs();
  // With no preferences or no page there is nothing to show. The task ends normally, and
  // settings() carries on as if the dialog had been closed.
  if (!store || !_page) co_return;
  QCoro::Task<> shown = showPlaySettings(_page, *store);
  co_await std::move(shown);
}

void GameScreenState::didChangeAppLifecycleState(AppLifecycleState state) {
  // Inactive and resumed change nothing: back in the foreground the match waits for RESUME.
  if (state != AppLifecycleState::paused && state != AppLifecycleState::hidden &&
      state != AppLifecycleState::detached) {
    return;
  }
  if (const auto match = controller()) match->pause();
}

QCoro::Task<> GameScreenState::resumeGame() {
  // A second press while resuming, or a press while the leave question is open, does nothing.
  if (_resuming || _leaving) co_return;
  _resuming = true;
  emit changed();
  if (!isShown()) co_return;
  // Two kinds of hold for the wait below: the QPointer turns null if this object is destroyed
  // meanwhile, while the shared pointer keeps the controller alive until the coroutine ends.
  const QPointer<GameScreenState> self(this);
  const auto match = controller();
  std::exception_ptr failure;
  const std::optional<AppLifecycleState> lifecycle = lifecycleState();
  // An unknown lifecycle counts as foreground. In the background the match is not resumed, but the
  // flag is still cleared below, so the player can press RESUME again.
  if (match && (!lifecycle || *lifecycle == AppLifecycleState::resumed)) {
    try {
      QCoro::Task<> resumed = match->resume();
      co_await std::move(resumed);
    } catch (...) {
      // The failure is kept until the flag has been cleared; thrown straight away it would leave
      // the button stuck on RESUMING.
      failure = std::current_exception();
    }
  }
  if (self && self->isShown()) {
    self->_resuming = false;
    emit self->changed();
  }
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> GameScreenState::leave() {
  const auto match = controller();
  // Leaving has to wait for a roll, a move or a restart in progress, and a second request while
  // the question is open is dropped.
  if (_leaving || !match || match->busy() || match->restarting()) co_return;
  _leaving = true;
  emit changed();
  // Paused before the question, so that the match does not play on beneath the dialog.
  match->pause();

  // The controller's own state decides, not the picture being drawn.
  const bool finished = match->state() && match->state()->over();
  // A finished match has nothing to lose, so it takes this answer without asking.
  QVariant result = QStringLiteral("menu");
  if (!finished) {
    const QPointer<GameScreenState> self(this);
    QCoro::Task<QVariant> asked = openModal(leaveDialogSource(), {});
    result = co_await std::move(asked);
    // Gone meanwhile: the match stays paused and stored.
    if (!self || !self->isShown()) co_return;
  }
  // Any other answer means stay, including a dismissed dialog, whose invalid variant reads as an
  // empty string.
  if (result.toString() == QLatin1String("menu")) {
    if (!isShown()) co_return;
    // Set before the page is closed: from now on handleBack() lets a back request through instead
    // of asking again. _leaving stays true, which also keeps resumeGame() from starting the match.
    _exitAllowed = true;
    emit changed();
    closePage();
    co_return;
  }
  // The player stays. The flag is cleared before the wait, so that the bar and a new back request
  // work while the match resumes.
  _leaving = false;
  emit changed();
  QCoro::Task<> resumed = match->resume();
  co_await std::move(resumed);
}

// Returns true when the request has been dealt with here. That includes the case where leave()
// declines because the match is busy: the request is swallowed and the page stays open.
bool GameScreenState::handleBack() {
  if (_exitAllowed) return false;
  QCoro::Task<> leaving = leave();
  quietly(std::move(leaving));
  return true;
}

QCoro::Task<> GameScreenState::settings() {
  const auto match = controller();
  if (!match) co_return;
  // Read before pausing, since afterwards it would be true in every case. A match the player had
  // already paused stays paused when the dialog closes.
  const bool wasPaused = match->paused();
  match->pause();
  const QPointer<GameScreenState> self(this);
  QCoro::Task<> shown = showSettings();
  co_await std::move(shown);
  if (!self || !self->isShown()) co_return;
  // The dialog may have changed reduced motion.
  self->refresh();
  if (wasPaused) co_return;
  QCoro::Task<> resumed = match->resume();
  co_await std::move(resumed);
}

// Works on the controller's published position, not the drawn one that the page shows, so the
// choice is made from the match as it stands now.
QCoro::Task<> GameScreenState::selectToken(int token) {
  const auto match = controller();
  if (!match || !match->published()) co_return;
  const PublishedMatchPtr published = match->published();
  const MatchController::StatePtr& state = published->state();
  const bool computerToMove = state->bots()[static_cast<std::size_t>(state->turn())];
  if (match->busy() || match->paused() || computerToMove || state->over()) co_return;

  // This list belongs to the coroutine. The row number that comes back from the sheet therefore
  // still means the move that was listed, even if the match has gone on meanwhile.
  const std::vector<Move> candidates = movesOfToken(published->legalMoves(), token);
  if (candidates.empty()) co_return;
  Move chosen = candidates.front();
  // A single possible move is played without asking. With dice 6 and 3 a token may have three
  // moves, of 6, 9 and 3 steps, and the answer 1 picks the one of 9.
  if (candidates.size() > 1) {
    QVariantList lines;
    for (const Move& move : candidates) {
      const game_texts::MoveLine line = game_texts::moveLine(*state, move);
      lines.append(QVariantMap{{"title", line.title}, {"subtitle", line.subtitle}});
    }
    QCoro::Task<QVariant> asked = openModal(moveSheetSource(), {{"lines", lines}});
    const QVariant answer = co_await std::move(asked);
    bool isIndex = false;
    const int index = answer.toInt(&isIndex);
    // A dismissed sheet, an answer that is no number and an index outside the list all end the
    // flow with no move made.
    if (!answer.isValid() || !isIndex || index < 0 ||
        index >= static_cast<int>(candidates.size())) {
      co_return;
    }
    chosen = candidates[static_cast<std::size_t>(index)];
  }
  // The controller tests its own conditions again; a late move is ignored there.
  QCoro::Task<> moved = match->move(chosen);
  co_await std::move(moved);
}

QCoro::Task<> GameScreenState::chooseToken(std::vector<Move> moves) {
  // The moves serve only to list the tokens; selectToken() looks up the moves of the chosen one
  // afresh.
  const std::vector<int> tokens = distinctTokens(moves);
  if (tokens.empty()) co_return;
  QVariantList lines;
  for (int token : tokens) {
    lines.append(QVariantMap{{"token", token}, {"title", game_texts::tokenLabel(token)}});
  }
  const QPointer<GameScreenState> self(this);
  QCoro::Task<QVariant> asked = openModal(tokenSheetSource(), {{"lines", lines}});
  const QVariant answer = co_await std::move(asked);
  if (!self || !self->isShown()) co_return;
  bool isToken = false;
  const int token = answer.toInt(&isToken);
  // The answer is a token number, not a row. With tokens 0 and 2 on offer, 2 is accepted although
  // there is no third row, and 1 is refused.
  if (!answer.isValid() || !isToken ||
      std::find(tokens.begin(), tokens.end(), token) == tokens.end()) {
    co_return;
  }
  QCoro::Task<> selected = self->selectToken(token);
  co_await std::move(selected);
}

QCoro::Task<> GameScreenState::continueOffline() {
  const auto match = controller();
  if (!match) co_return;
  const QPointer<GameScreenState> self(this);
  QCoro::Task<> offline = match->continueOffline();
  co_await std::move(offline);
  // Refreshed explicitly, so the page shows the outcome once the controller is done.
  if (self && self->isShown()) self->refresh();
}

void GameScreenState::tapDie() {
  const auto match = controller();
  // The tap handlers test the same conditions that the page uses to enable its controls, because a
  // tap can arrive after the state has changed.
  if (!match || !rollEnabled()) return;
  QCoro::Task<> rolled = match->roll();
  quietly(std::move(rolled));
}

void GameScreenState::tapToken(int token) {
  if (!tokensEnabled()) return;
  QCoro::Task<> selected = selectToken(token);
  quietly(std::move(selected));
}

void GameScreenState::tapBank() {
  if (!bankTapEnabled()) return;
  // The drawn moves are copied into the coroutine, so a refresh while the sheet is open does not
  // touch them.
  QCoro::Task<> chosen = chooseToken(legalMoves());
  quietly(std::move(chosen));
}

void GameScreenState::pressBack() {
  if (!barEnabled()) return;
  QCoro::Task<> leaving = leave();
  quietly(std::move(leaving));
}

void GameScreenState::pressSettings() {
  if (!barEnabled()) return;
  QCoro::Task<> shown = settings();
  quietly(std::move(shown));
}

void GameScreenState::pressResume() {
  // Needs no test of its own: resumeGame() ignores repeated presses itself.
  QCoro::Task<> resumed = resumeGame();
  quietly(std::move(resumed));
}

void GameScreenState::pressPlayAgain() {
  const auto match = controller();
  if (!match || !playAgainEnabled()) return;
  QCoro::Task<> started = match->playAgain();
  quietly(std::move(started));
}

void GameScreenState::pressHome() {
  if (!homeEnabled()) return;
  // Takes the same way out as the back button; for a finished match leave() closes the page
  // without a question.
  QCoro::Task<> leaving = leave();
  quietly(std::move(leaving));
}

void GameScreenState::pressContinueOffline() {
  QCoro::Task<> offline = continueOffline();
  quietly(std::move(offline));
}

}  // namespace ludo

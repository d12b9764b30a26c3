/*
 * Keeps the choices made on the setup page and turns them into a match. The setters and tap
 * handlers change a few fields and emit `changed`, and the page's texts and seat list are worked
 * out from those fields on each read. `seats()` is the one place that decides who takes part, and
 * the count, the cycling of seats and the start all build on it. `play` sets `_starting`, which
 * makes the tap handlers return early, passes the choices to the match controller, and then closes
 * the page with true or reports the failure and clears the flag.
 */
#include "setup/setup_screen_state.h"

#include "game/match_controller.h"
#include "navigation/navigator.h"
#include "platform/provider_container.h"
#include "rendering/original_board_geometry.h"
#include "theme/snack_bar_messenger.h"

#include <QMetaObject>

#include <algorithm>
#include <exception>

namespace ludo {

namespace {

bool validSeat(int seat) {
  return seat >= 0 && seat < 4;
}

}  // namespace

SetupScreenState::SetupScreenState(QObject* parent) : QObject(parent) {}

void SetupScreenState::setApp(LudoApp* app) {
  if (_app == app) return;
  _app = app;
  emit appChanged();
}

void SetupScreenState::setPage(QQuickItem* page) {
  if (_page == page) return;
  _page = page;
  emit pageChanged();
  // Once the page stands on the stack: while "PLAY" runs, a back request (Escape, the mouse's
  // back button) is refused like the back button, so the page cannot go mid-start.
  QMetaObject::invokeMethod(
      this,
      [self = QPointer<SetupScreenState>(this)] {
        // The call is queued, so this object or the page may be gone by the time it runs.
        if (!self || !self->_page) return;
        if (Navigator* nav = Navigator::of(self->_page))
          nav->setBackHandler(self->_page, [self] { return self && self->_starting; });
      },
      Qt::QueuedConnection);
}

void SetupScreenState::setComputer(bool computer) {
  if (_computer == computer) return;
  _computer = computer;
  emit changed();
}

void SetupScreenState::setPlayerName(const QString& name) {
  if (_playerName == name) return;
  _playerName = name;
  emit changed();
}

// The first read fixes the default in `_count`, so changing the mode after that keeps the earlier
// number.
int SetupScreenState::count() const {
  if (!_count) _count = _computer ? 2 : 4;
  return *_count;
}

// Against the computer, two players sit opposite each other: colour 3 gives 3 and (3 + 2) % 4 = 1.
// Three players run on from the player's seat, so colour 3 gives 3, 0, 1 and leaves 2 empty. Four
// are listed in seat order whatever the colour.
std::vector<int> SetupScreenState::seats() const {
  if (_computer) {
    const int c = _playerColor;
    switch (count()) {
      case 4:
        return {0, 1, 2, 3};
      case 3:
        // The seat before the player's stays empty.
        return {c, (c + 1) % 4, (c + 2) % 4};
      default:
        return {c, (c + 2) % 4};
    }
  }
  std::vector<int> taking;
  for (int seat = 0; seat < 4; ++seat)
    if (_active[seat]) taking.push_back(seat);
  return taking;
}

QVariantList SetupScreenState::seatList() const {
  QVariantList list;
  for (int seat : seats()) list.append(seat);
  return list;
}

QString SetupScreenState::rulesetName() const {
  // The temporary string lives to the end of the full expression, so its characters are still
  // there while fromUtf8 copies them.
  return QString::fromUtf8(std::string(name(_ruleset)).c_str());
}

// `_active` wins over `_seatBots`: a seat that left as a computer keeps its flag but reads as
// nothing. The index is not checked here; `seatWord` and `cycleSeat` check it first.
SetupScreenState::Seat SetupScreenState::seat(int seat) const {
  if (!_active[seat]) return Seat::nothing;
  return _seatBots[seat] ? Seat::computer : Seat::human;
}

QString SetupScreenState::title() const {
  return _computer ? QStringLiteral("VS COMPUTER") : QStringLiteral("LOCAL MULTIPLAYER");
}

QString SetupScreenState::seatsHeading() const {
  return _computer ? QStringLiteral("SELECT COLOR") : QStringLiteral("WHO IS PLAYING?");
}

QString SetupScreenState::playLabel() const {
  return _starting ? QStringLiteral("STARTING…") : QStringLiteral("PLAY");
}

QString SetupScreenState::seatWord(int s) const {
  if (!validSeat(s)) return {};
  switch (seat(s)) {
    case Seat::human:
      return QStringLiteral("Human");
    case Seat::computer:
      return QStringLiteral("Computer");
    case Seat::nothing:
      break;
  }
  return QStringLiteral("Nothing");
}

QStringList SetupScreenState::seatWords() const {
  QStringList words;
  for (int s = 0; s < 4; ++s) words.append(seatWord(s));
  return words;
}

QString SetupScreenState::colorName(int seat) const {
  if (!validSeat(seat)) return {};
  const std::string_view name = kColorNames[seat];
  // A string_view need not end in a null character, so the length goes along.
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QColor SetupScreenState::seatColor(int seat) const {
  return validSeat(seat) ? QColor::fromRgba(seatColors[seat]) : QColor();
}

void SetupScreenState::changeCount(int players) {
  if (_starting || players < 2 || players > 4) return;
  _count = players;
  if (!_computer) {
    // A new count replaces the seats picked by hand: with 1, 2 and 3 taking part, choosing 2 gives
    // seats 0 and 2.
    _active = players == 2   ? std::array{true, false, true, false}
              : players == 3 ? std::array{true, true, true, false}
                             : std::array{true, true, true, true};
  }
  const std::vector<int> taking = seats();
  const bool anyHuman =
      std::any_of(taking.begin(), taking.end(), [this](int s) { return !_seatBots[s]; });
  // The new set may hold computers only, for example when 0 and 2 are computers and the count
  // drops to 2. The first seat, 0, then becomes a person, so a local match keeps a human.
  if (!anyHuman && !taking.empty()) _seatBots[taking.front()] = false;
  emit changed();
}

void SetupScreenState::cycleSeat(int s) {
  if (_starting || _computer || !validSeat(s)) return;
  const std::vector<int> taking = seats();
  switch (seat(s)) {
    case Seat::human: {
      const auto humans =
          std::count_if(taking.begin(), taking.end(), [this](int t) { return !_seatBots[t]; });
      // The tapped seat is itself human, so a count of one means it is the last one.
      if (humans == 1) {
        refuse(kKeepHuman);
        return;
      }
      _seatBots[s] = true;
      break;
    }
    case Seat::computer:
      if (taking.size() == 2) {
        refuse(kKeepTwo);
        return;
      }
      _active[s] = false;
      break;
    case Seat::nothing:
      _active[s] = true;
      // The flag is still set from the seat's time as a computer; without clearing it the seat
      // would skip Human.
      _seatBots[s] = false;
      break;
  }
  // Seats have come or gone without a count tile being tapped, so the stored number is taken from
  // them again.
  _count = static_cast<int>(seats().size());
  emit changed();
}

void SetupScreenState::chooseColor(int seat) {
  if (_starting || !validSeat(seat)) return;
  _playerColor = seat;
  emit changed();
}

void SetupScreenState::chooseRuleset(const QString& text) {
  if (_starting) return;
  const std::optional<Ruleset> chosen = rulesetFromName(text.toStdString());
  // An unknown name leaves the rules as they were.
  if (!chosen) return;
  _ruleset = *chosen;
  emit changed();
}

void SetupScreenState::refuse(const char* message) {
  notifyError(_page, QString::fromUtf8(message));
}

bool SetupScreenState::shown() const {
  Navigator* nav = Navigator::of(_page);
  return _page && nav && nav->isShown(_page);
}

void SetupScreenState::back() {
  if (_starting) return;
  if (Navigator* nav = Navigator::of(_page)) nav->close(_page);
}

void SetupScreenState::startPlay() {
  // A QCoro task starts at once and runs on when its handle is dropped, so `_starting` is already
  // set when this returns.
  play();
}

QCoro::Task<> SetupScreenState::play() {
  if (_starting) co_return;
  _starting = true;
  emit changed();
  // After a wait this object may be deleted, so the code past the try block goes through `self`
  // only.
  QPointer<SetupScreenState> self(this);
  bool failed = false;
  QString failure;
  try {
    std::vector<bool> flags(4, false);
    const std::vector<int> taking = seats();
    int player = _playerColor;
    if (_computer) {
      // Seats that stay empty are flagged too: colour 3 gives true, true, true, false even with
      // two players.
      for (int seat = 0; seat < 4; ++seat) flags[seat] = seat != _playerColor;
    } else {
      std::copy(_seatBots.begin(), _seatBots.end(), flags.begin());
      const auto human =
          std::find_if(taking.begin(), taking.end(), [&flags](int s) { return !flags[s]; });
      // Locally the player is the first human taking part: with seat 0 out and 1, 2, 3 human it is
      // seat 1.
      player = human == taking.end() ? -1 : *human;
    }
    // Everything the start needs is taken now: the page may be gone once a wait ends.
    MatchSeats seating{taking, player, flags};
    const std::string name = _playerName.toStdString();
    const Ruleset rules = _ruleset;
    ProviderContainer* scope = _app ? _app->scope() : nullptr;
    // Thrown inside the try block, so a page without an app reports it like any other failed
    // start.
    if (!scope) throw std::logic_error("There is no match to start.");
    // The shared pointer keeps the controller alive across both waits, even if the page goes
    // meanwhile.
    const std::shared_ptr<MatchController> controller = scope->read(matchProvider);
    if (controller->state()) co_await controller->abandon();
    co_await controller->start(Difficulty::medium, name, false, rules, seating);
  } catch (const std::exception& error) {
    failed = true;
    failure = QString::fromUtf8(error.what());
  } catch (...) {
    // `startPlay` drops the task, so an exception let out here would reach nobody and leave
    // `_starting` set.
    failed = true;
    failure = QStringLiteral("The match could not start.");
  }
  // With the page gone there is nothing to close and nowhere to show a message.
  if (!self || !self->shown()) co_return;
  if (!failed) {
    // "STARTING…" stays until the page has gone.
    Navigator::of(self->_page)->close(self->_page, true);
    co_return;
  }
  notifyError(self->_page, failure);
  self->_starting = false;
  emit self->changed();
}

}  // namespace ludo

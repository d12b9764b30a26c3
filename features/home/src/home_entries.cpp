// The home screen's ways into the profile and settings sheet, the customize sheet, the rules
// dialog, the records screen and the registration screen. Those pages and sheets come with
// their own module; until it is wired in here, each entry does nothing.
#include "home/home_screen_state.h"

#include "theme/snack_bar_messenger.h"

namespace ludo {

QCoro::Task<> HomeScreenState::_settings() {
  co_return;
}

QCoro::Task<> HomeScreenState::_cosmetics() {
  co_return;
}

QCoro::Task<> HomeScreenState::_rules() {
  co_return;
}

QCoro::Task<> HomeScreenState::_records() {
  co_return;
}

QCoro::Task<> HomeScreenState::_register() {
  // Without account services there is nothing to register with: say why and stay.
  if (const QString error = startupError(); !error.isEmpty()) {
    notifyError(_page, error);
    co_return;
  }
  // The registration page is pushed here; afterwards the page draws the name again.
  co_return;
}

}  // namespace ludo

/*
 * Holds the rule pages and the position of the reader among them. Title, text and counter are all
 * computed from one index, so moving the index and emitting indexChanged once refreshes the three
 * together.
 */
#include "home_sheets/rules_dialog_state.h"

#include <QVariantMap>

namespace ludo {

// Array order is reading order. More entries than kPageCount would not compile, but fewer would,
// leaving empty pages at the end, so the count must change along with the list.
const RulesDialogState::Page RulesDialogState::kPages[kPageCount] = {
    {"GET HOME FIRST",
     "Roll six to leave your yard. Move clockwise around the track and into your own home lane. "
     "You need an exact roll to finish. Bring all four tokens home to win."},
    {"NORMAL GAME",
     "Sixes are banked and can be combined. A six or a capture gives another roll. Four "
     "consecutive sixes send a yard token straight home and consume those sixes. Two or more "
     "friendly tokens form a block; passing or landing on an enemy block costs one additional six "
     "per blocking token. There are no protected stars."},
    {"SAFE ZONES",
     "Use each roll before rolling again. Star squares protect tokens from capture. Enemy blocks "
     "cannot be crossed. A third consecutive six ends the turn."},
    {"CAPTURES & RECORDS",
     "Landing on an unprotected opponent sends them back to the yard. Each token captured is one "
     "kill for the attacker and one death for its owner. Play Computer and Local games online or "
     "offline. Only connected verified games enter the public leaderboard."},
    {"FAIR PLAY",
     "Ads unlock looks, never better rolls or extra moves. Bots obey the same rules as you. No "
     "stakes, just great games."},
};

RulesDialogState::RulesDialogState(QObject* parent) : QObject(parent) {}

// Returns all pages whatever the current index is, in the same order that previous() and next()
// follow.
QVariantList RulesDialogState::pages() {
  QVariantList pages;
  for (const Page& page : kPages) {
    pages.append(QVariantMap{{QStringLiteral("title"), QString::fromUtf8(page.title)},
                             {QStringLiteral("text"), QString::fromUtf8(page.text)}});
  }
  return pages;
}

QString RulesDialogState::title() const {
  return QString::fromUtf8(kPages[_index].title);
}

QString RulesDialogState::text() const {
  return QString::fromUtf8(kPages[_index].text);
}

QString RulesDialogState::counter() const {
  // The index counts from zero and the display from one: index 0 of the five pages reads "1 / 5".
  return QString::number(_index + 1) + QStringLiteral(" / ") + QString::number(kPageCount);
}

void RulesDialogState::previous() {
  // title() and text() use the index without a check, so this guard has to stop it from going
  // below 0.
  if (!canGoBack()) return;
  --_index;
  emit indexChanged();
}

void RulesDialogState::next() {
  // The last valid index is kPageCount - 1: with five pages, 3 may become 4 ("5 / 5"), and there
  // the guard must refuse.
  if (!canGoOn()) return;
  ++_index;
  emit indexChanged();
}

}  // namespace ludo

#include "saved_match_exercise.h"

#include <random>
#include <stdexcept>

#include "ludo_core/document_text.h"
#include "ludo_core/errors.h"
#include "ludo_core/ludo_engine.h"
#include "ludo_core/player_stats.h"

namespace ludo {

namespace {

constexpr std::size_t kMovesTried = 3;

void readsBackAsItself(const MatchState& state) {
  const MatchState plain = state.copy({.advanceRevision = false});
  if (!(MatchState::fromJson(parseDocument(state.toJson().dump(), "state")) == plain)) {
    throw std::logic_error("an accepted state does not read back as itself");
  }
}

// A step from an accepted state that play could not reach may write a document that the reader
// refuses (say a roll onto the longest bank allowed); it must only never crash.
void writeAndRead(const MatchState& state) {
  try {
    MatchState::fromJson(state.toJson());
  } catch (const DocumentError&) {
  }
}

}  // namespace

bool exerciseSavedMatch(const std::string& text) {
  Json document;
  try {
    document = parseDocument(text, "match");
  } catch (const Json::exception&) {
    return false;
  }
  const auto id = document.find("id");
  if (id == document.end() || !id->is_string()) return false;
  const auto verified = document.find("verified");
  if (verified != document.end() && !verified->is_boolean()) return false;
  const auto stateJson = document.find("state");
  if (stateJson == document.end() || !stateJson->is_object()) return false;

  std::optional<MatchState> read;
  try {
    read = MatchState::fromJson(*stateJson);
  } catch (const DocumentError&) {
    return false;
  }
  const MatchState& state = *read;
  readsBackAsItself(state);

  if (state.over()) {
    PlayerStats{}.record(state, state.playerColor()).toJson();
    return true;
  }
  std::mt19937_64 random(1);
  LudoEngine::chooseBotMove(state, random);
  for (int value = 1; value <= 6; ++value) {
    try {
      writeAndRead(LudoEngine::roll(state, value));
    } catch (const StateError&) {
      break;  // no roll due: the same for every value
    }
  }
  const std::vector<Move> moves = LudoEngine::legalMoves(state);
  for (std::size_t i = 0; i < moves.size() && i < kMovesTried; ++i) {
    writeAndRead(LudoEngine::move(state, moves[i]));
  }
  return true;
}

}  // namespace ludo

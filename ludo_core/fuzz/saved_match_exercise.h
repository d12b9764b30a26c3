#pragma once

#include <string>

namespace ludo {

// What the game does with the text of a saved match: reads it as restore does (the document,
// its "id", "verified" and "state"), and, when restore would accept it, plays on from it: the
// legal moves, the computer's choice, every die value and the first few moves, each result
// written and read again. True when restore accepts the text. Anything that should never
// happen to an accepted match (a state that does not read back as itself) throws
// std::logic_error; a crash or undefined behaviour is for the sanitizers to catch.
bool exerciseSavedMatch(const std::string& text);

}  // namespace ludo

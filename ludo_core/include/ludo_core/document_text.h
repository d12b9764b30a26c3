#pragma once

#include <string>

#include "ludo_core/json.h"

namespace ludo {

// Objects and lists nested deeper than this are refused: the game's own documents nest three
// levels, and the JSON library copies, prints and compares nested values recursively.
inline constexpr int kMaxDocumentDepth = 64;

// The JSON object stored as `text` for the document `name`. Throws Json::parse_error when the
// text is not JSON or nests deeper than kMaxDocumentDepth (refused as it is met, before
// anything recurses that deep), and Json::type_error when it is not an object.
Json parseDocument(const std::string& text, const std::string& name);

}  // namespace ludo

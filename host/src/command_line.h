#pragma once

#include <string>
#include <vector>

namespace ludo::host {

// The arguments after the program name, as UTF-8; empty when the command line cannot be split.
std::vector<std::string> CollectArguments();

// UTF-8 of at most the first 32767 UTF-16 units of text; empty for no text
// and for text that is not valid UTF-16 (an unpaired surrogate).
std::string ToUtf8(const wchar_t* text);

}  // namespace ludo::host

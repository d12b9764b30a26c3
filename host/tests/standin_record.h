#pragma once

#include <string>
#include <vector>

namespace ludo::host::test_support {

// The stand-in engine's record, line by line.
std::vector<std::string> SplitLines(const std::string& text);
// The lines that start with prefix, in order.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& prefix);
// Position of the first line starting with prefix, or -1.
int IndexOfLine(const std::vector<std::string>& lines, const std::string& prefix);
// The record's hexadecimal form of a text, and back.
std::string Hex(const std::string& bytes);
std::string FromHex(const std::string& hex);

}  // namespace ludo::host::test_support

#pragma once

#include <QString>

#include <optional>

namespace ludo::testing {

inline constexpr const char* kSaveLoopKey = "data.match";

// The text of save number `n`: large enough that a kill often lands inside the write.
QString saveLoopValue(long n);
// The save number of a value written by the loop, or none when the text is not one whole value.
std::optional<long> parseSaveLoopValue(const QString& text);
// Writes saveLoopValue(0), (1), ... under kSaveLoopKey until the process is killed.
int runSaveLoop(const char* filePath);

}  // namespace ludo::testing

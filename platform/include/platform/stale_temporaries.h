#pragma once

#include <QString>

#include <chrono>

namespace ludo {

// Removes what an interrupted atomic save of `filePath` left behind: files in its folder named
// after it plus a dot and six letters or digits (the pattern of Qt's save files), last changed
// longer than `age` ago, so that a save running right now keeps its own.
void removeStaleTemporaries(const QString& filePath,
                            std::chrono::seconds age = std::chrono::seconds(60));

}  // namespace ludo

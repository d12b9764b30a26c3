#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ludo {

// A match duration for the records screen: "—" when absent or zero, "Mm SSs" under an hour,
// "Hh Mm" from an hour on.
QString durationLabel(std::optional<std::int64_t> milliseconds);

}  // namespace ludo

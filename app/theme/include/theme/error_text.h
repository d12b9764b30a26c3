#pragma once

#include <QString>

namespace ludo {

// The text a snack bar shows for an error: its first "Bad state: " removed, the rest unchanged.
QString snackBarText(const QString& errorText);

}  // namespace ludo

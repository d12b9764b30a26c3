#include "platform/storage_error.h"

#include <QDebug>

namespace ludo {

// Logs the detail, but puts only the message in the exception.
void failStorage(const std::string& message, const QString& detail) {
  qWarning().noquote() << detail;
  throw StorageError(message);
}

}  // namespace ludo

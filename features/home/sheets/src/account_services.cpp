/*
 * Supplies account services without a backend: configuration decides the flag, and entitlement
 * checks throw.
 */
#include "home_sheets/account_services.h"

#include "config/app_config.h"

#include <stdexcept>

namespace ludo {

AccountServices AccountServices::standard() {
  AccountServices services;
  services.configured = AppConfig::firebaseConfigured();
  services.currentUserId = [] { return std::optional<QString>(); };
  services.auroraEntitlement = [](QString) -> QCoro::Task<bool> {
    // The co_return after it makes the lambda a coroutine, so the exception reaches whoever awaits
    // the task.
    throw std::runtime_error("Account services are not available on this device.");
    co_return false;
  };
  return services;
}

}  // namespace ludo

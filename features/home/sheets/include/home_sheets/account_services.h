#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace ludo {

// What the customize sheet needs of account services (Firebase in a build configured for it):
// the signed-in user and that user's Aurora entitlement.
struct AccountServices {
  bool configured = false;
  // The id of the signed-in user, if any.
  std::function<std::optional<QString>()> currentUserId;
  // True when the user's entitlement document holds "aurora": true; throws when it cannot be read.
  std::function<QCoro::Task<bool>(QString userId)> auroraEntitlement;

  // This build's services: configured only when the build supplied the Firebase values. No
  // Firebase SDK is linked on the desktop, so no user is ever signed in.
  static AccountServices standard();
};

}  // namespace ludo

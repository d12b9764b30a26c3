#pragma once

#include "config/firebase_options.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

namespace ludo {

// Starts the default Firebase app. Only a build with Firebase values calls it; start-up puts
// its own time limit around the call.
class FirebaseStarter {
 public:
  virtual ~FirebaseStarter() = default;
  // Completes once the app is ready; throws when it cannot start.
  virtual QCoro::Task<> initializeApp(FirebaseOptions options) = 0;

  // The starter of this build: the desktop has no Firebase SDK linked, so it always fails.
  static std::shared_ptr<FirebaseStarter> standard();
};

class FirebaseUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ludo

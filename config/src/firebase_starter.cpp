/*
 * Hands out a starter whose every start fails with FirebaseUnavailable.
 */
#include "config/firebase_starter.h"

namespace ludo {

namespace {

class NoFirebaseSdk : public FirebaseStarter {
 public:
  QCoro::Task<> initializeApp(FirebaseOptions) override {
    throw FirebaseUnavailable("No Firebase SDK is linked into this build.");
    // Unreachable, yet it makes this a coroutine: the exception is kept in the task and thrown
    // when awaited.
    co_return;
  }
};

}  // namespace

std::shared_ptr<FirebaseStarter> FirebaseStarter::standard() {
  return std::make_shared<NoFirebaseSdk>();
}

}  // namespace ludo

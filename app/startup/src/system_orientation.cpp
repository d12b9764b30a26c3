/*
 * Accepts a list of orientations and completes without changing anything.
 */
#include "startup/system_orientation.h"

namespace ludo {

QCoro::Task<> SystemOrientation::setPreferred(std::vector<DeviceOrientation>) {
  co_return;
}

}  // namespace ludo

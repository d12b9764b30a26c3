#pragma once

#include <QCoro/QCoroTask>

#include <vector>

namespace ludo {

enum class DeviceOrientation { portraitUp, portraitDown, landscapeLeft, landscapeRight };

// The platform's preferred-orientation request.
class SystemOrientation {
 public:
  // A desktop window cannot be locked to an orientation, so the request completes at once,
  // without an error: a failure here would stop start-up.
  static QCoro::Task<> setPreferred(std::vector<DeviceOrientation> orientations);
};

}  // namespace ludo

#pragma once

#include "session/license_registry.h"

#include <QString>

namespace ludo {

// The licence entry that credits the die's table-hit sound, its text read from
// "assets/audio/credits.txt" under `assetRoot` each time the registry is read.
class SoundCredit {
 public:
  static constexpr const char* kAsset = "assets/audio/credits.txt";
  static constexpr const char* kLabel = "Die table-hit sound effect by the Ludo Quenzy team";

  static LicenseRegistry::Collector collector(QString assetRoot);
};

}  // namespace ludo

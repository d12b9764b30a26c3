#pragma once

#include "startup/license_registry.h"

#include <QString>

namespace ludo {

// The licence entries of the packaged fonts, their texts read from the LICENSE.txt beside each
// font under `assetRoot` when the registry is read. Start-up registers it with the sound credit.
class FontLicenses {
 public:
  struct Font {
    const char* label;
    const char* file;
  };
  static const Font kFonts[3];

  static LicenseRegistry::Collector collector(QString assetRoot);
};

}  // namespace ludo

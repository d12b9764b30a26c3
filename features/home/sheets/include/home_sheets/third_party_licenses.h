#pragma once

#include "session/license_registry.h"

#include <QString>

#include <vector>

namespace ludo {

// The licence entries of every third-party component the program ships or links: Qt, QCoro, the
// JSON library, the packaged fonts and, in the Windows program, the compiler's runtime
// libraries. Each text lies under assets/licenses and is read when the registry is read; start-up
// registers it with the sound credit.
class ThirdPartyLicenses {
 public:
  struct Component {
    const char* label;
    const char* file;
    // Shipped only beside the Windows program.
    bool windowsOnly;
  };

  // The components of the Linux or the Windows program, in the order the page lists them.
  static std::vector<Component> components(bool windows);

  static LicenseRegistry::Collector collector(QString assetRoot);
  static LicenseRegistry::Collector collector(QString assetRoot, bool windows);
};

}  // namespace ludo

/*
 * Supplies the licence texts of the third-party components shipped with the program, as a
 * collector for the licence registry. The component table is first filtered by platform, then each
 * remaining file is read below the asset root. The platform comes from the build unless the caller
 * names it.
 */
#include "home_sheets/third_party_licenses.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace ludo {

namespace {

// Listed in the order the entries are returned. The last field marks components that belong to the
// Windows program only.
constexpr ThirdPartyLicenses::Component kComponents[] = {
    {"Qt", "assets/licenses/qt.txt", false},
    {"QCoro", "assets/licenses/qcoro.txt", false},
    {"JSON for Modern C++", "assets/licenses/nlohmann-json.txt", false},
    {"Dosis (display font)", "assets/licenses/dosis.txt", false},
    {"Roboto (small print)", "assets/licenses/roboto.txt", false},
    {"Material Icons (icon font)", "assets/licenses/material-icons.txt", false},
    {"GCC runtime libraries", "assets/licenses/gcc-runtime.txt", true},
    {"winpthreads", "assets/licenses/winpthreads.txt", true},
    {"Libraries built into Qt", "assets/licenses/qt-bundled-libraries.txt", true},
};

#ifdef _WIN32
constexpr bool kWindowsProgram = true;
#else
constexpr bool kWindowsProgram = false;
#endif

}  // namespace

std::vector<ThirdPartyLicenses::Component> ThirdPartyLicenses::components(bool windows) {
  std::vector<Component> shipped;
  for (const Component& component : kComponents) {
    // With windows true all nine components pass; with false the three marked ones drop out and
    // six remain.
    if (windows || !component.windowsOnly) shipped.push_back(component);
  }
  return shipped;
}

LicenseRegistry::Collector ThirdPartyLicenses::collector(QString assetRoot) {
  return collector(std::move(assetRoot), kWindowsProgram);
}

LicenseRegistry::Collector ThirdPartyLicenses::collector(QString assetRoot, bool windows) {
  // Nothing in this body suspends, so the files are read during the call itself, while the closure
  // that holds assetRoot still exists.
  return [assetRoot, windows]() -> QCoro::Task<std::vector<LicenseEntry>> {
    std::vector<LicenseEntry> entries;
    for (const Component& component : components(windows)) {
      QFile file(QDir(assetRoot).filePath(QString::fromUtf8(component.file)));
      // A missing text is an error, not a gap in the list: the exception ends the collection and
      // no partial result is returned.
      if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read " + file.fileName().toStdString());
      }
      entries.push_back({{QString::fromUtf8(component.label)}, QString::fromUtf8(file.readAll())});
    }
    co_return entries;
  };
}

}  // namespace ludo

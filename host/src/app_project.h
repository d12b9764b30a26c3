#pragma once

#include <engine/engine_api.h>

#include <string>
#include <vector>

namespace ludo::host {

// What the engine needs to run the app: where its assets, Unicode data and
// compiled code lie (relative to the program's folder), what main receives and the
// application's name.
class AppProject {
 public:
  // The project of the folder "data" beside the program.
  static AppProject InFolder(const std::string& folder);

  std::string assetFolder;
  std::string icuDataFile;
  std::string appLibrary;
  std::string entryPoint;
  std::vector<std::string> entryPointArguments;
  // Where the app keeps its data is named after this, not after the program's file.
  std::string applicationName;

  // The engine's view of this project; valid while this object and pointers are unchanged.
  LudoEngineProject Describe(std::vector<const char*>& argumentPointers) const;
};

}  // namespace ludo::host

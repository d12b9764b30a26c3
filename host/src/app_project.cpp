/*
 * Builds the paths of an app folder and presents them to the engine as a C struct of borrowed
 * pointers. InFolder leaves the entry point, its arguments and the application name empty for the
 * caller to fill in before Describe is called.
 */
#include "app_project.h"

namespace ludo::host {

AppProject AppProject::InFolder(const std::string& folder) {
  AppProject project;
  // Names the engine build fixes; the engine resolves them against the program's folder.
  project.assetFolder = folder + "\\assets";
  project.icuDataFile = folder + "\\unicode_data.dat";
  project.appLibrary = folder + "\\app.dll";
  return project;
}

LudoEngineProject AppProject::Describe(std::vector<const char*>& argumentPointers) const {
  // Lets the caller reuse one vector. It is filled completely before data() is taken, since
  // growing it could move the array.
  argumentPointers.clear();
  for (const std::string& argument : entryPointArguments) {
    argumentPointers.push_back(argument.c_str());
  }
  // Zeroed first, so a field not set below reads as zero or null.
  LudoEngineProject description{};
  description.structSize = sizeof description;
  description.assetFolder = assetFolder.c_str();
  description.icuDataFile = icuDataFile.c_str();
  description.appLibrary = appLibrary.c_str();
  description.entryPoint = entryPoint.c_str();
  description.entryPointArgumentCount = argumentPointers.size();
  description.entryPointArguments = argumentPointers.data();
  description.applicationName = applicationName.c_str();
  return description;
}

}  // namespace ludo::host

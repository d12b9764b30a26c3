/*
 * Wires start-up to the real clock, settings, Firebase, ads and activity monitor. The callbacks
 * defer their work until the start-up sequence calls them, while the Firebase flag, the starter
 * and the asset folder are settled as standard() runs.
 */
#include "startup/startup_environment.h"

#include "config/app_config.h"
#include "data/activity_monitor.h"
#include "monetization/ad_service.h"
#include "platform/preference_store.h"
#include "startup/system_orientation.h"
#include "theme/app_assets.h"

namespace ludo {

StartupEnvironment StartupEnvironment::standard() {
  StartupEnvironment environment;
  environment.clock = &Clock::system();
  environment.requestPortraitOrientations = [] {
    return SystemOrientation::setPreferred(
        {DeviceOrientation::portraitUp, DeviceOrientation::portraitDown});
  };
  environment.obtainPreferences = [] { return std::make_shared<PreferenceStore>(); };
  environment.firebaseConfigured = AppConfig::firebaseConfigured();
  environment.firebaseOptions = &AppConfig::firebaseOptions;
  environment.firebase = FirebaseStarter::standard();
  environment.createAdService = [](std::shared_ptr<PreferenceStore> prefs) {
    return std::make_shared<AdService>(std::move(prefs));
  };
  environment.beginActivityMonitor = [] { ActivityMonitor::instance().begin(); };
  // The entry point has set the asset root (the folder that holds "assets/") by now.
  if (!AppAssets::root().isEmpty()) environment.assetFolder = AppAssets::root() + "/assets";
  // An asset folder left empty here makes start-up skip its own MatchServices, so the match uses
  // the default folder.
  return environment;
}

}  // namespace ludo

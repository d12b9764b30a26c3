/*
 * Checks the options made from the build's own constants, the names derived from a project id, and
 * the need for all four supplied values. The first test holds only in a build without Firebase
 * values.
 */
#include "config/app_config.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

TEST(AppConfigTest, ThisBuildHasNoFirebaseValues) {
  EXPECT_FALSE(AppConfig::firebaseConfigured());
  FirebaseOptions options = AppConfig::firebaseOptions();
  EXPECT_TRUE(options.apiKey.isEmpty());
  EXPECT_TRUE(options.projectId.isEmpty());
  // Still a complete value, its derived names formed from the empty id.
  EXPECT_EQ(options.authDomain, ".firebaseapp.com");
  EXPECT_EQ(options.storageBucket, ".appspot.com");
  EXPECT_EQ(options.iosBundleId, "com.quenzy.ludoQuenzy");
}

TEST(AppConfigTest, DerivedNamesFollowTheProjectId) {
  FirebaseOptions options = AppConfig::optionsFor("key", "app", "sender", "ludo-quenzy");
  EXPECT_EQ(options.authDomain, "ludo-quenzy.firebaseapp.com");
  EXPECT_EQ(options.storageBucket, "ludo-quenzy.appspot.com");
  EXPECT_TRUE(AppConfig::complete(options));
}

TEST(AppConfigTest, EveryValueIsNeededToTurnFirebaseOn) {
  const FirebaseOptions full = AppConfig::optionsFor("key", "app", "sender", "project");
  // The member pointers name the four required fields by hand; a newly required field must be
  // added here to be covered.
  for (QString FirebaseOptions::*field :
       {&FirebaseOptions::apiKey, &FirebaseOptions::appId, &FirebaseOptions::messagingSenderId,
        &FirebaseOptions::projectId}) {
    // A fresh copy each round leaves the other three fields filled, so only the blanked one can
    // cause the refusal.
    FirebaseOptions missing = full;
    missing.*field = QString();
    EXPECT_FALSE(AppConfig::complete(missing));
  }
}

TEST(AppConfigTest, RewardedUnitIsTheNetworksTestUnit) {
  EXPECT_EQ(AppConfig::rewarded(), "ca-app-pub-3940256099942544/5224354917");
}

}  // namespace
}  // namespace ludo

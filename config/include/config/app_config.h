#pragma once

#include "config/firebase_options.h"

#include <QString>

namespace ludo {

// Values fixed when the game is built; every getter builds its result afresh.
class AppConfig {
 public:
  AppConfig() = delete;

  // True only when the build supplied every Firebase value.
  static bool firebaseConfigured();
  static FirebaseOptions firebaseOptions();
  // The ad network's public test unit for rewarded videos.
  static QString rewarded();

  // The options for the four supplied values; the derived names follow Firebase's
  // standard naming for a project id.
  static FirebaseOptions optionsFor(const QString& apiKey, const QString& appId,
                                    const QString& messagingSenderId, const QString& projectId);
  // Whether these values are enough to start Firebase: all four are needed.
  static bool complete(const FirebaseOptions& options);
};

}  // namespace ludo

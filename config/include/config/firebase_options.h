#pragma once

#include <QString>

namespace ludo {

// The options a Firebase app is started with, in Firebase's own field names. Options the
// game does not set stay empty.
struct FirebaseOptions {
  QString apiKey;
  QString appId;
  QString messagingSenderId;
  QString projectId;
  QString authDomain;
  QString storageBucket;
  QString iosBundleId;

  bool operator==(const FirebaseOptions&) const = default;
};

}  // namespace ludo

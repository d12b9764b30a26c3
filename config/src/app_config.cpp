/*
 * Builds the Firebase options from the build's four constants and judges whether they are enough.
 * firebaseConfigured passes what firebaseOptions returns to complete, and optionsFor does the
 * filling in for the build's constants and for values handed in alike. No state is kept, so the
 * calls may come in any order.
 */
#include "config/app_config.h"

#include "firebase_values.h"

namespace ludo {

bool AppConfig::firebaseConfigured() {
  return complete(firebaseOptions());
}

FirebaseOptions AppConfig::firebaseOptions() {
  return optionsFor(QString::fromUtf8(firebase_values::kApiKey),
                    QString::fromUtf8(firebase_values::kAppId),
                    QString::fromUtf8(firebase_values::kMessagingSenderId),
                    QString::fromUtf8(firebase_values::kProjectId));
}

QString AppConfig::rewarded() {
  return QStringLiteral("ca-app-pub-3940256099942544/5224354917");
}

FirebaseOptions AppConfig::optionsFor(const QString& apiKey, const QString& appId,
                                      const QString& messagingSenderId, const QString& projectId) {
  FirebaseOptions options;
  options.apiKey = apiKey;
  options.appId = appId;
  options.messagingSenderId = messagingSenderId;
  options.projectId = projectId;
  options.authDomain = projectId + QStringLiteral(".firebaseapp.com");
  options.storageBucket = projectId + QStringLiteral(".appspot.com");
  options.iosBundleId = QStringLiteral("com.quenzy.ludoQuenzy");
  return options;
}

bool AppConfig::complete(const FirebaseOptions& options) {
  // The derived fields are left out on purpose of the check's meaning: with an empty project id
  // authDomain is still ".firebaseapp.com", so it cannot tell whether a value was supplied.
  return !options.apiKey.isEmpty() && !options.appId.isEmpty() &&
         !options.messagingSenderId.isEmpty() && !options.projectId.isEmpty();
}

}  // namespace ludo

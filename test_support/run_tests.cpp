/*
 * Prepares the environment for drawing without a display and runs GoogleTest.
 */
#include "run_tests.h"

#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace ludo::testing {

// Must run before the application object is built, since Qt picks its platform then.
void preferOffscreen() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
}

int runTests(int& argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace ludo::testing

/*
 * Runs the tests under a `QGuiApplication`, offscreen and with software rendering unless the
 * environment says otherwise.
 */
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Has to precede the application object, which chooses its platform plugin while being
  // constructed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

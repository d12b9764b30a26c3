// Tests of code that runs on Qt's event loop (task waits, timers, the HTTP client, sounds) but
// draws nothing: a QCoreApplication.
#include "child_mode.h"
#include "run_tests.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (const auto exitCode = ludo::testing::runChildMode(argc, argv)) return *exitCode;
  return ludo::testing::runTests(argc, argv);
}

// Tests of pages that bring their own look (the startup installs the theme itself, the page
// stack has none): a headless QGuiApplication whose animations end at once.
#include "run_tests.h"
#include "ui_setup.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
  ludo::testing::preferOffscreen();
  QGuiApplication app(argc, argv);
  ludo::testing::useInstantMotion();
  return ludo::testing::runTests(argc, argv);
}

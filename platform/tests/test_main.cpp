// Runs the platform tests inside a Qt application; with "--save-loop <file>" it instead
// saves to that file forever, for the test that kills it mid-save.
#include "save_loop.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <cstring>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--save-loop") == 0)
    return ludo::testing::runSaveLoop(argv[2]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// Runs the platform tests inside a Qt application; with "--save-loop <file>" it instead
// saves to that file forever, for the test that kills it mid-save, and with
// "--hold-lock <preference file>" it holds that folder's instance lock until it is killed.
#include "platform/instance_lock.h"
#include "save_loop.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--save-loop") == 0)
    return ludo::testing::runSaveLoop(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--hold-lock") == 0) {
    ludo::InstanceLock lock(QString::fromLocal8Bit(argv[2]));
    if (lock.acquire() != ludo::InstanceLock::Result::owned) return 1;
    std::cout << "locked" << std::endl;
    return app.exec();
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

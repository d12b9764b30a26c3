// The sound tests run inside a Qt application: QSoundEffect and the task waits need its loop.
#include <gtest/gtest.h>
#include <QCoreApplication>

// Under the sanitizers only. Qt 6.4's sample cache hands its reader and network objects to
// deleteLater() on its loading thread just as that thread ends, so now and then they are never
// freed. Full stacks let the suppressions name the cache's loader and the network layer it
// reads files through (which the game's sound code does not use) instead of the Qt containers
// everything allocates through.
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
  return "leak:QSample\nleak:libQt6Network.so\n";
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

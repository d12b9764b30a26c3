// The sound tests run inside a Qt application: QSoundEffect and the task waits need its loop.
#include <gtest/gtest.h>
#include <QCoreApplication>

// Under the sanitizers only: full malloc stacks, so that scripts/lsan.supp can name the exact
// frames of what Qt's sample cache leaves behind instead of the Qt containers everything
// allocates through.
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

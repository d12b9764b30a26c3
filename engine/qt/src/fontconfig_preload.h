#pragma once

#include <thread>

// Loads fontconfig's configuration and font caches on a thread of its own while the process
// goes on to make the application object and load the app library. Qt loads them on the main
// thread the first time the app adds a font or lays out text, in front of the first frame.
// Where Qt does not use fontconfig, start() does nothing.
class FontconfigPreload {
 public:
  FontconfigPreload() = default;
  ~FontconfigPreload();
  FontconfigPreload(const FontconfigPreload&) = delete;
  FontconfigPreload& operator=(const FontconfigPreload&) = delete;

  void start();
  // Returns once the loading is done; afterwards fontconfig answers at once.
  void wait();

 private:
  std::thread _thread;
};

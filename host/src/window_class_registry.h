#pragma once

namespace ludo::host {

// Whether the host's window class is registered; one per process, created on first use.
class WindowClassRegistry {
 public:
  static WindowClassRegistry& Instance();

  bool registered = false;

 private:
  WindowClassRegistry() = default;
};

}  // namespace ludo::host

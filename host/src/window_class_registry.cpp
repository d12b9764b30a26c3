/*
 * A function-local static gives every caller the same registration flag.
 */
#include "window_class_registry.h"

namespace ludo::host {

WindowClassRegistry& WindowClassRegistry::Instance() {
  static WindowClassRegistry registry;
  return registry;
}

}  // namespace ludo::host

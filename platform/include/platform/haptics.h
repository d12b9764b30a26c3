#pragma once

#include <memory>

namespace ludo {

// The device's haptic feedback. A desktop PC has no haptic engine, so the default impact does
// nothing; tests put their own subclass in its place to see each impact.
class Haptics {
 public:
  virtual ~Haptics() = default;

  // A short, light tap, as after a roll.
  virtual void lightImpact();

  // The running machine's haptics.
  static std::shared_ptr<Haptics> system();
};

}  // namespace ludo

#include "platform/haptics.h"

namespace ludo {

// No desktop this game runs on has a vibration motor to drive.
void Haptics::lightImpact() {}

std::shared_ptr<Haptics> Haptics::system() {
  static const auto haptics = std::make_shared<Haptics>();
  return haptics;
}

}  // namespace ludo

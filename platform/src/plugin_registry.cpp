/*
 * Provides the process-wide registry, built on first use, and lists registered names in sorted
 * order.
 */
#include "platform/plugin_registry.h"

namespace ludo {

PluginRegistry& PluginRegistry::global() {
  static PluginRegistry registry;
  return registry;
}

std::vector<std::string> PluginRegistry::names() const {
  std::vector<std::string> result;
  for (const auto& entry : _entries) result.push_back(entry.first);
  return result;
}

}  // namespace ludo

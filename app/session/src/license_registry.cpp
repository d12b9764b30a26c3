/*
 * Keeps licence collectors in the order they were added and, on request, awaits them one after
 * another into a single list.
 */
#include "session/license_registry.h"

namespace ludo {

LicenseRegistry& LicenseRegistry::instance() {
  static LicenseRegistry registry;
  return registry;
}

void LicenseRegistry::addCollector(Collector collector) {
  _collectors.push_back(std::move(collector));
}

QCoro::Task<std::vector<LicenseEntry>> LicenseRegistry::collect() const {
  // Iterates over a copy, so adding or clearing collectors during an await cannot invalidate the
  // loop.
  std::vector<Collector> collectors = _collectors;
  std::vector<LicenseEntry> entries;
  for (const Collector& collector : collectors) {
    for (LicenseEntry& entry : co_await collector()) entries.push_back(std::move(entry));
  }
  co_return entries;
}

}  // namespace ludo

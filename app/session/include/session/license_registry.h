#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ludo {

// One entry of the open-source licences page: the packages it covers and its text.
struct LicenseEntry {
  QStringList packages;
  QString text;
};

// The app's licence registry. Collectors run only when the licences page reads the registry,
// so start-up never waits for a licence text.
class LicenseRegistry {
 public:
  using Collector = std::function<QCoro::Task<std::vector<LicenseEntry>>()>;

  static LicenseRegistry& instance();

  void addCollector(Collector collector);
  QCoro::Task<std::vector<LicenseEntry>> collect() const;
  std::size_t collectorCount() const { return _collectors.size(); }
  void clear() { _collectors.clear(); }

 private:
  std::vector<Collector> _collectors;
};

}  // namespace ludo

#include "home_sheets/license_page_state.h"

#include <QPointer>
#include <QVariantMap>

#include <exception>

namespace ludo {

LicensePageState::LicensePageState(QObject* parent)
    : LicensePageState([] { return LicenseRegistry::instance().collect(); }, parent) {}

LicensePageState::LicensePageState(Source source, QObject* parent) : QObject(parent) {
  load(std::move(source));
}

LicensePageState::~LicensePageState() = default;

QString LicensePageState::applicationName() const {
  return QStringLiteral("Ludo Quenzy");
}

QString LicensePageState::applicationVersion() const {
  return QStringLiteral(LUDO_APP_VERSION);
}

QCoro::Task<> LicensePageState::load(Source source) {
  QPointer<LicensePageState> self(this);
  QVariantList entries;
  try {
    QCoro::Task<std::vector<LicenseEntry>> collecting = source();
    const std::vector<LicenseEntry> collected = co_await collecting;
    for (const LicenseEntry& entry : collected) {
      entries.append(
          QVariantMap{{"title", entry.packages.join(QStringLiteral(", "))}, {"text", entry.text}});
    }
  } catch (const std::exception&) {
    // A registry that cannot be read lists nothing; the About box still shows.
  }
  if (!self) co_return;
  self->_entries = entries;
  self->_loading = false;
  emit self->entriesChanged();
}

}  // namespace ludo

#include "home_sheets/license_page_state.h"

#include <QPointer>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>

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

namespace {

// Lines that begin an item of a list: "1.", "a)", "(b)", "*" or "-" before a space.
bool startsListItem(const QString& line) {
  static const QRegularExpression item(
      QStringLiteral("^\\s*(\\d+\\.|[a-zA-Z0-9]\\)|\\([a-zA-Z0-9]+\\)|[*\\-\\x{2022}])\\s"));
  return item.match(line).hasMatch();
}

// A line drawn of dashes, equals signs or underscores.
bool isRule(const QString& line) {
  const QString bare = line.trimmed();
  if (bare.size() < 3) return false;
  return std::all_of(bare.begin(), bare.end(), [](QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('=') || c == QLatin1Char('_');
  });
}

// Shorter lines end a heading or a line broken on purpose, not a wrapped one.
constexpr int kWrappedLine = 50;

}  // namespace

QString LicensePageState::reflow(const QString& text) {
  const QStringList lines =
      QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
  QString out;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (i == 0) {
      out += line;
      continue;
    }
    const QString& previous = lines[i - 1];
    const bool joins = !line.trimmed().isEmpty() && !previous.trimmed().isEmpty() &&
                       previous.trimmed().size() >= kWrappedLine && !isRule(previous) &&
                       !isRule(line) && !startsListItem(line);
    if (joins) {
      out += QLatin1Char(' ') + line.trimmed();
    } else {
      out += QLatin1Char('\n') + line;
    }
  }
  return out;
}

QCoro::Task<> LicensePageState::load(Source source) {
  QPointer<LicensePageState> self(this);
  QVariantList entries;
  try {
    QCoro::Task<std::vector<LicenseEntry>> collecting = source();
    const std::vector<LicenseEntry> collected = co_await collecting;
    for (const LicenseEntry& entry : collected) {
      entries.append(QVariantMap{{"title", entry.packages.join(QStringLiteral(", "))},
                                 {"text", reflow(entry.text)}});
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

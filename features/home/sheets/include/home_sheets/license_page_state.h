#pragma once

#include "session/license_registry.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace ludo {

// The open-source licences page, headed by the About box: the game's name and version, then
// every licence entry registered at start-up, read from the registry when the page opens.
class LicensePageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString applicationName READ applicationName CONSTANT)
  Q_PROPERTY(QString applicationVersion READ applicationVersion CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY entriesChanged)
  Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

 public:
  using Source = std::function<QCoro::Task<std::vector<LicenseEntry>>()>;

  // Reads the app's licence registry.
  explicit LicensePageState(QObject* parent = nullptr);
  LicensePageState(Source source, QObject* parent);
  ~LicensePageState() override;

  QString applicationName() const;
  QString applicationVersion() const;
  bool loading() const { return _loading; }
  // Maps with "title" (the packages, joined) and "text" (reflowed).
  QVariantList entries() const { return _entries; }

  // A licence text as the page shows it: the line breaks a text file wraps its paragraphs with
  // are taken out, so the page wraps them to its own width instead of breaking every line twice
  // on a narrow window. Blank lines, list items, headings (short lines) and rules stay.
  static QString reflow(const QString& text);

 signals:
  void entriesChanged();

 private:
  QCoro::Task<> load(Source source);

  bool _loading = true;
  QVariantList _entries;
};

}  // namespace ludo

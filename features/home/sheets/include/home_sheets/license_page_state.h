#pragma once

#include "startup/license_registry.h"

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
  // Maps with "title" (the packages, joined) and "text".
  QVariantList entries() const { return _entries; }

 signals:
  void entriesChanged();

 private:
  QCoro::Task<> load(Source source);

  bool _loading = true;
  QVariantList _entries;
};

}  // namespace ludo

#pragma once

#include "platform/preference_keys.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>

namespace ludo {

class PreferenceStore;

// The optional registration page: an introduction, then the player name. The name is stored
// under "profile.name" once it is 2 to 24 UTF-16 code units long after trimming; the field
// itself stops at 24 user-perceived characters, so a name of wide characters can still be too
// long and is refused on saving.
class OnboardingState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the home screen")
  Q_PROPERTY(int step READ step NOTIFY stepChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(int nameLength READ nameLength NOTIFY nameChanged)
  Q_PROPERTY(int maxNameLength READ maxNameLength CONSTANT)
  Q_PROPERTY(QQuickItem* page READ page WRITE setPage NOTIFY pageChanged)

 public:
  static constexpr int kMaxName = 24;
  static constexpr int kMinName = 2;
  static constexpr const char* kNameKey = preference_keys::kProfileName;
  static constexpr const char* kNameRule = "Use a name between 2 and 24 characters.";

  explicit OnboardingState(std::shared_ptr<PreferenceStore> prefs, QObject* parent = nullptr);
  ~OnboardingState() override;

  int step() const { return _step; }
  bool busy() const { return _busy; }
  // Empty when there is nothing to show.
  QString error() const { return _error; }
  QString name() const { return _name; }
  // Keeps at most 24 user-perceived characters of `text`, without control characters.
  void setName(const QString& text);
  int nameLength() const;
  int maxNameLength() const { return kMaxName; }

  // The page that shows this state; the home screen closes it once the name is saved.
  QQuickItem* page() const { return _page; }
  void setPage(QQuickItem* page);

  // Run once the name has been stored, while the page is still shown.
  void setOnDone(std::function<void()> onDone) { _onDone = std::move(onDone); }
  // Whether the page is still shown; without a check, a page that still exists counts.
  void setShownCheck(std::function<bool()> shown) { _shown = std::move(shown); }
  bool shown() const;

  Q_INVOKABLE void previewOfflinePlay();
  Q_INVOKABLE void saveName();
  // The save itself; completes once the name is stored (and onDone ran) or the error shows.
  QCoro::Task<> save();

  static int userPerceivedLength(const QString& text);
  // `text` without control characters: a pasted line break or tab would end up in every match
  // the name is shown in. Each run of them becomes one space, or nothing after a space, so
  // pasted lines keep their words apart. `cursor`, when given, is moved along.
  static QString withoutControls(const QString& text, int* cursor = nullptr);

 signals:
  void stepChanged();
  void busyChanged();
  void errorChanged();
  void nameChanged();
  void pageChanged();

 private:
  void fail(const QString& message);
  void setBusy(bool busy);
  void setError(const QString& error);

  std::shared_ptr<PreferenceStore> _prefs;
  int _step = 0;
  bool _busy = false;
  QString _error;
  QString _name;
  QPointer<QQuickItem> _page;
  std::function<void()> _onDone;
  std::function<bool()> _shown;
};

}  // namespace ludo

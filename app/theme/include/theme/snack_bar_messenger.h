#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QString>
#include <QTimer>

namespace ludo {

// Holds the transient message of the snack bar drawn by SnackBarHost; notifyError finds the
// nearest one among the ancestors of the calling item.
class SnackBarMessenger : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)

 public:
  explicit SnackBarMessenger(QQuickItem* parent = nullptr);

  QString message() const { return _message; }
  bool showing() const { return _showing; }
  int duration() const { return _timer.interval(); }
  void setDuration(int ms);

  // A new message replaces the one shown and restarts the time it stays.
  Q_INVOKABLE void show(const QString& text);
  Q_INVOKABLE void hide();

  static SnackBarMessenger* nearest(QQuickItem* item);

 signals:
  void messageChanged();
  void showingChanged();
  void durationChanged();

 private:
  QString _message;
  bool _showing = false;
  QTimer _timer;
};

// Shows `errorText` (its first "Bad state: " removed) on the snack bar nearest to `context`;
// does nothing when the item is gone or no longer in a window.
void notifyError(QQuickItem* context, const QString& errorText);

}  // namespace ludo

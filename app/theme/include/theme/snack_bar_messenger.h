#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QString>
#include <QTimer>

namespace ludo {

// Holds the transient message of the snack bar drawn by SnackBarHost. notifyError finds the
// nearest one among the ancestors of the calling item, and otherwise the window's host: the
// one marked `windowHost`, which the app keeps at its root. Dialogs, popups and sheets lie
// outside the app's item tree, so their errors reach that one, which draws above them.
class SnackBarMessenger : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)
  Q_PROPERTY(bool showing READ showing NOTIFY showingChanged)
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
  Q_PROPERTY(bool windowHost READ windowHost WRITE setWindowHost NOTIFY windowHostChanged)

 public:
  explicit SnackBarMessenger(QQuickItem* parent = nullptr);

  QString message() const { return _message; }
  bool showing() const { return _showing; }
  int duration() const { return _timer.interval(); }
  void setDuration(int ms);
  bool windowHost() const { return _windowHost; }
  void setWindowHost(bool windowHost);

  // A new message replaces the one shown and restarts the time it stays.
  Q_INVOKABLE void show(const QString& text);
  Q_INVOKABLE void hide();

  // The nearest host among the ancestors of `item`, else the window host of its window.
  static SnackBarMessenger* nearest(QQuickItem* item);
  // The host marked `windowHost` in `window`, the outermost one if there are several.
  static SnackBarMessenger* ofWindow(QQuickWindow* window);

 signals:
  void messageChanged();
  void showingChanged();
  void durationChanged();
  void windowHostChanged();

 private:
  QString _message;
  bool _showing = false;
  bool _windowHost = false;
  QTimer _timer;
};

// Shows `errorText` (its first "Bad state: " removed) on the snack bar nearest to `context`;
// does nothing when the item is gone or no longer in a window.
void notifyError(QQuickItem* context, const QString& errorText);

}  // namespace ludo

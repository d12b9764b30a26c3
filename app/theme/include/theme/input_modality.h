#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace ludo {

// Whether the player is using the keyboard: a key press sets it, a press of the mouse, a
// finger or a pen clears it, anywhere in the app. Focus rings show only while it is set, so a
// control that keeps the focus after the player has taken up the mouse shows no ring.
class InputModality : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)

 public:
  explicit InputModality(QObject* parent = nullptr);
  ~InputModality() override;

  bool keyboard() const { return _keyboard; }

 signals:
  void keyboardChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setKeyboard(bool keyboard);

  bool _keyboard = false;
};

}  // namespace ludo

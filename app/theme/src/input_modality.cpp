#include "theme/input_modality.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace ludo {

namespace {

bool isModifierOnly(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputModality::InputModality(QObject* parent) : QObject(parent) {
  // The whole app: presses on popups and other windows count as much as on the page's own.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

InputModality::~InputModality() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool InputModality::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Alt or Shift alone come with switching windows or before a Tab; neither moves focus.
      if (!isModifierOnly(static_cast<QKeyEvent*>(event)->key())) setKeyboard(true);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      setKeyboard(false);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void InputModality::setKeyboard(bool keyboard) {
  if (_keyboard == keyboard) return;
  _keyboard = keyboard;
  emit keyboardChanged();
}

}  // namespace ludo

/*
 * Opens the quick settings dialog over the window that holds the calling item, suspends until the
 * model reports how it was closed, and runs the given action afterwards if that result is true.
 */
#include "settings_dialog/show_play_settings.h"

#include "settings_dialog/play_settings_model.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace ludo {

QCoro::Task<> showPlaySettings(QQuickItem* context, PreferenceStore& prefs,
                               std::function<void()> more) {
  if (!context || !context->window()) co_return;
  QQmlEngine* engine = qmlEngine(context);
  if (!engine) co_return;

  auto* model = new PlaySettingsModel(prefs, static_cast<bool>(more));
  QQmlComponent component(
      engine, QUrl(QStringLiteral("qrc:/Ludo/SettingsDialog/qml/PlaySettingsDialog.qml")));
  QObject* created = component.createWithInitialProperties(
      {{"model", QVariant::fromValue(model)},
       {"parent", QVariant::fromValue(context->window()->contentItem())}},
      qmlContext(context));
  if (!created) {
    qWarning("%s", qPrintable(component.errorString()));
    delete model;
    co_return;
  }
  model->setParent(created);
  // Owned by the calling view: when that goes, the dialog goes, and this wait ends.
  created->setParent(context);
  // Turns null if the view destroys the dialog during the wait, so the code after it touches no
  // deleted object.
  QPointer<QObject> dialog(created);
  // Held as a local, because the model is a child of the dialog and may be gone when the wait
  // ends.
  const SharedResult<bool> closed = model->closed();
  QMetaObject::invokeMethod(created, "open");

  const bool moreChosen = co_await closed;
  if (dialog) dialog->deleteLater();
  if (moreChosen && more) more();
}

}  // namespace ludo

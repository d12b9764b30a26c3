#pragma once

#include <QString>

class QQuickView;

namespace ludo {

class StartupApp;

// The app's tie to the engine: the view the engine made for it and the folder that holds
// "assets/". The engine's call of the entry point attaches them.
class UiBinding {
 public:
  static void attach(QQuickView* view, const QString& assetRoot);
  // The binding of this run; throws when no engine has attached a view.
  static UiBinding& ensureInitialized();

  QQuickView* view() const { return _view; }
  const QString& assetRoot() const { return _assetRoot; }

  // Installs the app shell (theme, fonts, locale) and makes `root` the view's root; the view
  // owns it from then on.
  void runApp(StartupApp* root);

 private:
  QQuickView* _view = nullptr;
  QString _assetRoot;
};

}  // namespace ludo

#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class QQuickItem;

namespace ludo {

class PreferenceStore;

// Opens the modal "Settings" dialog over the window of `context` with the sound, vibration and
// reduced-motion switches, and with "Profile & more" when `more` is given. Completes when the
// dialog has closed; "Profile & more" closes it first and then runs `more`.
QCoro::Task<> showPlaySettings(QQuickItem* context, PreferenceStore& prefs,
                               std::function<void()> more = {});

}  // namespace ludo

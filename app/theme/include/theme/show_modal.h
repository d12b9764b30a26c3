#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class QQuickItem;

namespace ludo {

// Opens a modal popup over the window of `context` and completes with the value it was closed
// with. `source` is a QML file whose root is a popup with `open()` and a `finished(var result)`
// signal, such as a ToyDialog or a BottomSheet; `properties` are set when it is created.
//
// The popup belongs to `context`: when that view goes away the popup goes with it and the wait
// ends with no result. No result is an invalid QVariant (also when the file cannot be loaded).
// Callers must check after the wait that their page is still shown.
QCoro::Task<QVariant> showModal(QQuickItem* context, QUrl source, QVariantMap properties = {});

}  // namespace ludo

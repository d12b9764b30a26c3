#pragma once

#include <QCoro/QCoroTask>

namespace ludo {

// The app's entry point, run by the engine once it has made the app's view: registers the
// sound credit and hands the root view to the engine. The host's arguments are not read.
QCoro::Task<> main();

}  // namespace ludo

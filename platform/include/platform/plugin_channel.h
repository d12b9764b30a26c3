#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>
#include <string>

namespace ludo {

// Messages to a native plug-in of the host program, through the engine that runs the app.
class PluginChannel {
 public:
  // Hands a message to the engine; false when no plug-in listens on the channel. The answer
  // comes through `reply`, at once or later, on the app's thread.
  using Sender = std::function<bool(const std::string& channel, const QByteArray& message,
                                    std::function<void(QByteArray)> reply)>;

  // Set once by the app's entry point; until then every send fails.
  static void setSender(Sender sender);

  // Sends and awaits the answer; throws std::runtime_error when no plug-in listens.
  static QCoro::Task<QByteArray> send(std::string channel, QByteArray message);
};

}  // namespace ludo

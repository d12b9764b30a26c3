/*
 * Turns the engine's callback replies into an awaitable task, using one process-wide sender.
 */
#include "platform/plugin_channel.h"

#include "platform/shared_result.h"

#include <stdexcept>

namespace ludo {

namespace {
PluginChannel::Sender& sender() {
  static PluginChannel::Sender instance;
  return instance;
}
}  // namespace

void PluginChannel::setSender(Sender value) {
  sender() = std::move(value);
}

QCoro::Task<QByteArray> PluginChannel::send(std::string channel, QByteArray message) {
  SharedResult<QByteArray> answer;
  // The callback's copy shares its state with `answer`, so a reply given before the sender returns
  // is kept and the await below does not suspend.
  const bool sent = sender() && sender()(channel, message, [answer](QByteArray reply) mutable {
                      answer.complete(std::move(reply));
                    });
  if (!sent) throw std::runtime_error("No plug-in listens on " + channel);
  QByteArray reply = co_await answer;
  co_return reply;
}

}  // namespace ludo

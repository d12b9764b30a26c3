/*
 * Drives a native audio player with text commands. create() obtains an id from the plug-in, and
 * command() puts that id after the method name in what it sends, then awaits a reply that must
 * start with "ok". After a successful dispose() any further command throws.
 */
#include "platform/channel_audio_player.h"

#include "platform/plugin_channel.h"
#include "platform/plugin_registry.h"

#include <stdexcept>

namespace ludo {

namespace {

// The plug-in's answer to a command; "error:<code>:<text>" becomes an exception.
QByteArray checked(const QByteArray& command, const QByteArray& reply) {
  // The whole reply goes back, so create() can still read the id behind "ok:".
  if (reply.startsWith("ok")) return reply;
  throw std::runtime_error("Audio player plug-in refused \"" + command.toStdString() +
                           "\": " + reply.toStdString());
}

}  // namespace

QCoro::Task<std::shared_ptr<AudioPlayer>> ChannelAudioPlayer::create(Call call) {
  const QByteArray command = "create";
  QByteArray reply = co_await call(command);
  checked(command, reply);
  // A bare "ok" passes checked() but carries no id, and "ok:" is three bytes with nothing behind
  // the colon. From "ok:7" the id is "7".
  if (!reply.startsWith("ok:") || reply.size() == 3) {
    throw std::runtime_error("Audio player plug-in gave no player id");
  }
  co_return std::make_shared<ChannelAudioPlayer>(std::move(call), reply.mid(3));
}

ChannelAudioPlayer::ChannelAudioPlayer(Call call, QByteArray id)
    : _call(std::move(call)), _id(std::move(id)) {}

QCoro::Task<> ChannelAudioPlayer::command(QByteArray method, QByteArray argument) {
  // Thrown inside the coroutine, so the caller meets it on awaiting the task, not at the call.
  if (_disposed) throw std::logic_error("The audio player was disposed");
  QByteArray text = method + ' ' + _id;
  // Without an argument there is no trailing space: "stop 7", but "seek 7 1500".
  if (!argument.isEmpty()) text += ' ' + argument;
  const QByteArray reply = co_await _call(text);
  checked(text, reply);
}

// Nothing is sent, so this succeeds even after dispose().
QCoro::Task<> ChannelAudioPlayer::setAudioContext(AudioContext) {
  co_return;
}

QCoro::Task<> ChannelAudioPlayer::setReleaseMode(ReleaseMode) {
  co_return;
}

// Arguments are named locals: see platform/co_await_temporaries.h.
QCoro::Task<> ChannelAudioPlayer::setVolume(double volume) {
  const QByteArray method = "setVolume";
  const QByteArray argument = QByteArray::number(volume, 'g', 6);
  co_await command(method, argument);
}

QCoro::Task<> ChannelAudioPlayer::setSourceAsset(const QString& filePath) {
  const QByteArray method = "setSource";
  // Converted before the first suspension, so the referenced path need not outlive the call.
  const QByteArray argument = filePath.toUtf8();
  co_await command(method, argument);
}

QCoro::Task<> ChannelAudioPlayer::seek(std::chrono::milliseconds position) {
  const QByteArray method = "seek";
  const QByteArray argument = QByteArray::number(static_cast<qlonglong>(position.count()));
  co_await command(method, argument);
}

QCoro::Task<> ChannelAudioPlayer::resume() {
  const QByteArray method = "resume";
  co_await command(method);
}

QCoro::Task<> ChannelAudioPlayer::stop() {
  const QByteArray method = "stop";
  co_await command(method);
}

QCoro::Task<> ChannelAudioPlayer::dispose() {
  const QByteArray method = "dispose";
  co_await command(method);
  // Set only once the plug-in has agreed: after a refusal the player still takes commands and
  // dispose() can be tried again.
  _disposed = true;
}

void registerNativeAudioPlayerPlugin(PluginRegistry& registry) {
  registry.add<AudioPlayerFactory>(kAudioPlayerPluginName, AudioPlayerFactory([] {
                                     return ChannelAudioPlayer::create([](QByteArray command) {
                                       return PluginChannel::send(kNativeAudioPlayerChannel,
                                                                  std::move(command));
                                     });
                                   }));
}

}  // namespace ludo

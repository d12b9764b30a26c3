// The URL opener plug-in: opens web addresses in the user's browser through the shell.
#include <plugins/url_opener_plugin.h>

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <string>

#include "url/url_opener_channel.h"

namespace {

// Converts the address to UTF-16 for the shell. Invalid UTF-8 gives length 0 and returns false,
// which the channel reports as open-failed, just like a refusal by the shell.
bool openWithShell(const std::string& url) {
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, url.data(),
                                         static_cast<int>(url.size()), nullptr, 0);
  if (length <= 0) return false;
  // Sized without a terminator, because the byte count was passed explicitly; c_str() adds the
  // null the shell needs.
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, url.data(), static_cast<int>(url.size()),
                      wide.data(), length);
  // ShellExecuteW reports success as a value above 32.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

// Holds nothing but the function pointer and stays const, so messages share no changing state.
const ludo::plugins::UrlOpenerChannel channel{&openWithShell};

// The view carries its size, so the message needs no terminator. The reply must stay alive until
// LudoEngineRespond returns, as it gets a pointer into it.
void answer(void*, const uint8_t* message, size_t size, LudoEngineResponseRef response) {
  const std::string reply =
      channel.handle(std::string_view(reinterpret_cast<const char*>(message), size));
  LudoEngineRespond(response, reinterpret_cast<const uint8_t*>(reply.data()), reply.size());
}

}  // namespace

extern "C" void UrlOpenerPluginRegister(LudoEnginePluginRegistrarRef registrar) {
  if (registrar == nullptr) return;
  LudoEnginePluginRegistrarSetMessageHandler(registrar, "ludo/" LUDO_URL_OPENER_PLUGIN_NAME,
                                             &answer, nullptr, nullptr);
}

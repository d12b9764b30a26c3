// The contract test's driver for the stand-in engine, run under Wine.
#include <standin/standin_control.h>
#include <windows.h>

#include <chrono>
#include <sstream>

#include "contract_driver.h"

namespace ludo::engine_contract {

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, converted.data(), size, nullptr, nullptr);
  converted.resize(converted.size() - 1);
  return converted;
}

}  // namespace

std::string ContractDriver::programFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L"\\/"));
  return Utf8(folder);
}

// The "data" folder that the build lays out beside the programs.
std::string ContractDriver::assetFolder() {
  return programFolder() + "\\data\\assets";
}

std::string ContractDriver::appLibrary() {
  return programFolder() + "\\data\\app.dll";
}

bool ContractDriver::send(LudoEngineRef engine, const char* channel, const std::string& message,
                          void (*reply)(void*, const uint8_t*, size_t), void* userData) {
  return LudoStandinSendPlatformMessage(engine, channel,
                                        reinterpret_cast<const uint8_t*>(message.data()),
                                        message.size(), reply, userData);
}

bool ContractDriver::pumpUntil(const std::function<bool()>& done, int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return done();
}

// The stand-in draws whether or not its view is shown.
void ContractDriver::showView(LudoEngineViewControllerRef) {}

// The stand-in has no app; its record holds what it would have told one.
std::vector<std::string> ContractDriver::lifecycle() {
  std::vector<std::string> states;
  std::istringstream record(LudoStandinLog());
  const std::string prefix = "lifecycle ";
  for (std::string line; std::getline(record, line);) {
    if (line.rfind(prefix, 0) == 0) states.push_back(line.substr(prefix.size()));
  }
  return states;
}

}  // namespace ludo::engine_contract

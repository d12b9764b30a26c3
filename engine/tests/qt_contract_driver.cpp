// The contract test's driver for the Qt engine.
#include <engine_qt/qt_engine.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickView>

#include <filesystem>

#include "contract_driver.h"

namespace ludo::engine_contract {

std::string ContractDriver::programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

std::string ContractDriver::assetFolder() {
  return CONTRACT_ASSET_FOLDER;
}

std::string ContractDriver::appLibrary() {
  return CONTRACT_APP_LIBRARY;
}

bool ContractDriver::send(LudoEngineRef engine, const char* channel, const std::string& message,
                          void (*reply)(void*, const uint8_t*, size_t), void* userData) {
  return ludo::qtengine::sendPlatformMessage(engine, channel,
                                             reinterpret_cast<const uint8_t*>(message.data()),
                                             message.size(), reply, userData);
}

bool ContractDriver::pumpUntil(const std::function<bool()>& done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!done() && !deadline.hasExpired()) {
    // With the engine gone there is no application object and nothing to run.
    if (QCoreApplication::instance() == nullptr) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

void ContractDriver::showView(LudoEngineViewControllerRef controller) {
  if (QQuickView* view = ludo::qtengine::view(controller)) view->show();
}

}  // namespace ludo::engine_contract

// The contract test's driver for the Qt engine.
#include <engine_qt/qt_engine.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QQuickView>

#include <filesystem>

#include "contract_driver.h"

namespace ludo::engine_contract {

std::string ContractDriver::programFolder() {
  // The link names the running binary, so the folder does not depend on the working directory. A
  // failed read throws.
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
  // The length travels beside the pointer, so a message may hold zero bytes.
  return ludo::qtengine::sendPlatformMessage(engine, channel,
                                             reinterpret_cast<const uint8_t*>(message.data()),
                                             message.size(), reply, userData);
}

bool ContractDriver::pumpUntil(const std::function<bool()>& done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  while (!done() && !deadline.hasExpired()) {
    // With the engine gone there is no application object and nothing to run.
    if (QCoreApplication::instance() == nullptr) break;
    // Returns early once no event is pending, and stops after about 10 ms otherwise, so done() and
    // the deadline are asked again often.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // Asked once more, so a condition met by the last round of events counts even when the deadline
  // has passed.
  return done();
}

void ContractDriver::showView(LudoEngineViewControllerRef controller) {
  if (QQuickView* view = ludo::qtengine::view(controller)) view->show();
}

// The test app notes each state it is told in its journal, as "lifecycle <state>;".
std::vector<std::string> ContractDriver::lifecycle() {
  QLibrary app(QString::fromUtf8(CONTRACT_APP_LIBRARY));
  auto read = reinterpret_cast<const char* (*)()>(app.resolve("LudoTestAppJournal"));
  std::vector<std::string> states;
  if (read == nullptr) return states;
  const std::string journal = read();
  const std::string prefix = "lifecycle ";
  for (size_t at = journal.find(prefix); at != std::string::npos; at = journal.find(prefix, at)) {
    // For "lifecycle paused;" `at` moves from 0 to 10, the semicolon is at 16, and substr takes
    // the 6 characters of "paused". Without a semicolon the rest of the journal is taken.
    at += prefix.size();
    states.push_back(journal.substr(at, journal.find(';', at) - at));
  }
  return states;
}

}  // namespace ludo::engine_contract

/*
 * Finds the sound effects library at run time and creates players through the one entry function
 * resolved from it. The first request runs the search and keeps its result for the life of the
 * process, a null one included, so a failed search is not repeated. Each later request only calls
 * the kept function and takes ownership of the new player.
 */
#include "platform/sound_effects_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <dlfcn.h>

#include <stdexcept>

namespace ludo {

namespace {

QStringList moduleCandidates() {
  QStringList candidates;
  Dl_info self{};
  // dladdr names the binary holding this function, so a module beside it is tried first.
  if (dladdr(reinterpret_cast<const void*>(&createModuleSoundEffectPlayer), &self) != 0 &&
      self.dli_fname != nullptr) {
    candidates << QFileInfo(QString::fromLocal8Bit(self.dli_fname))
                      .dir()
                      .filePath(QStringLiteral(LUDO_SOUND_EFFECTS_FILE));
  }
  candidates << QStringLiteral(LUDO_SOUND_EFFECTS_MODULE);
  return candidates;
}

SoundEffectsModuleCreate loadModule() {
  for (const QString& path : moduleCandidates()) {
    if (!QFileInfo::exists(path)) continue;
    // The library stays loaded when this handle goes: its players may live until exit.
    QLibrary library(path);
    if (library.load()) {
      return reinterpret_cast<SoundEffectsModuleCreate>(library.resolve(kSoundEffectsModuleEntry));
    }
  }
  return nullptr;
}

}  // namespace

QCoro::Task<std::shared_ptr<AudioPlayer>> createModuleSoundEffectPlayer() {
  static const SoundEffectsModuleCreate create = loadModule();
  if (create == nullptr) throw std::runtime_error("The sound effects module cannot be loaded.");
  co_return std::shared_ptr<AudioPlayer>(create());
}

}  // namespace ludo

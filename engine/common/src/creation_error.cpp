#include <engine_common/creation_error.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace ludo::engine {

namespace {
// The first versioned layout (version 1's, which ends before the application's name); every
// engine accepts it.
constexpr size_t kFirstProjectSize = offsetof(LudoEngineProject, applicationName);
}  // namespace

void reportCreation(LudoEngineError* error, const CreationFailure& failure) {
  if (error == nullptr) return;
  error->code = failure.code;
  size_t length = failure.message.size();
  if (length >= sizeof error->message) {
    length = sizeof error->message - 1;
    // Back off continuation bytes so the text stays valid UTF-8.
    while (length > 0 && (static_cast<unsigned char>(failure.message[length]) & 0xC0) == 0x80) {
      --length;
    }
  }
  std::memcpy(error->message, failure.message.data(), length);
  error->message[length] = '\0';
}

CreationFailure checkProjectLayout(const LudoEngineProject* project, LudoEngineProject& known) {
  known = LudoEngineProject{};
  if (project == nullptr) return {LudoEngineErrorInvalidArgument, "no project was given"};
  if (project->structSize < kFirstProjectSize) {
    return {LudoEngineErrorIncompatibleVersion,
            "the project struct is " + std::to_string(project->structSize) +
                " bytes, older than this engine's first layout of " +
                std::to_string(kFirstProjectSize)};
  }
  // An older host's struct stops early, a newer host's is larger; this engine reads only the
  // fields both know.
  const size_t size = std::min(project->structSize, sizeof known);
  std::memcpy(&known, project, size);
  known.structSize = size;
  if (known.appLibrary == nullptr || *known.appLibrary == '\0') {
    return {LudoEngineErrorInvalidArgument, "the project names no app library"};
  }
  if (known.entryPointArgumentCount > 0 && known.entryPointArguments == nullptr) {
    return {LudoEngineErrorInvalidArgument, "the project counts arguments but gives none"};
  }
  return {};
}

}  // namespace ludo::engine

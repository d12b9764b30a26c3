#pragma once

#include <engine/engine_api.h>

#include <functional>
#include <string>

namespace ludo::engine {

// The channel messages that still wait for an answer, process-wide. A
// response handle is a number, never a pointer, so that a plug-in answering
// late, twice or after its engine has gone hands in nothing that could dangle.
class ReplyTable {
 public:
  // Hands the answer to the app; runs on the engine's thread.
  using Deliver = std::function<void(std::string answer)>;
  // Queues work onto the engine's thread; safe to call from any thread.
  using Post = std::function<void(std::function<void()> work)>;

  // A new handle for one message of `owner`, opened on the engine's thread.
  static LudoEngineResponseRef open(const void* owner, Deliver deliver, Post post);
  // The first answer of a handle reaches its Deliver: at once on the engine's
  // thread, else through Post. Unknown, answered and dropped handles are ignored.
  static void respond(LudoEngineResponseRef response, const uint8_t* data, size_t size);
  // Forgets every open handle of owner without answering it. Returns once no
  // other thread is still posting one of them, so the owner may then go.
  static void dropAll(const void* owner);
  // Handles still open for owner.
  static size_t openCount(const void* owner);
};

}  // namespace ludo::engine

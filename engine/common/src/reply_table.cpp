#include <engine_common/reply_table.h>

#include <map>
#include <mutex>
#include <thread>

namespace ludo::engine {

namespace {

struct Entry {
  const void* owner;
  std::thread::id engineThread;
  ReplyTable::Deliver deliver;
  ReplyTable::Post post;
};

// Posting happens under the lock, so dropAll cannot return while a post is
// still on its way to an engine that is about to go.
std::mutex& tableLock() {
  static std::mutex lock;
  return lock;
}

std::map<uintptr_t, Entry>& entries() {
  static std::map<uintptr_t, Entry> table;
  return table;
}

uintptr_t lastId = 0;

}  // namespace

LudoEngineResponseRef ReplyTable::open(const void* owner, Deliver deliver, Post post) {
  std::lock_guard lock(tableLock());
  const uintptr_t id = ++lastId;
  entries().emplace(id,
                    Entry{owner, std::this_thread::get_id(), std::move(deliver), std::move(post)});
  return reinterpret_cast<LudoEngineResponseRef>(id);
}

void ReplyTable::respond(LudoEngineResponseRef response, const uint8_t* data, size_t size) {
  std::string answer;
  if (data != nullptr && size > 0) answer.assign(reinterpret_cast<const char*>(data), size);
  std::unique_lock lock(tableLock());
  const auto found = entries().find(reinterpret_cast<uintptr_t>(response));
  if (found == entries().end()) return;
  Entry entry = std::move(found->second);
  entries().erase(found);
  if (entry.engineThread != std::this_thread::get_id()) {
    entry.post(
        [deliver = std::move(entry.deliver), answer = std::move(answer)] { deliver(answer); });
    return;
  }
  // Delivered outside the lock: the app may send its next message from here.
  lock.unlock();
  entry.deliver(std::move(answer));
}

void ReplyTable::dropAll(const void* owner) {
  std::lock_guard lock(tableLock());
  for (auto it = entries().begin(); it != entries().end();) {
    it = it->second.owner == owner ? entries().erase(it) : std::next(it);
  }
}

size_t ReplyTable::openCount(const void* owner) {
  std::lock_guard lock(tableLock());
  size_t count = 0;
  for (const auto& [id, entry] : entries()) count += entry.owner == owner ? 1 : 0;
  return count;
}

}  // namespace ludo::engine

#pragma once

#include <QObject>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ludo {

class ProviderContainer;

// Raised by a provider whose factory must never run because start-up overrides it.
class UnimplementedError : public std::logic_error {
 public:
  explicit UnimplementedError(const std::string& message) : std::logic_error(message) {}
};

// Handed to a factory while it builds: lets it read other providers and register
// what must happen when its value is disposed.
class ProviderRef {
 public:
  ProviderContainer& container() const { return *_container; }
  void onDispose(std::function<void()> callback) { _onDispose.push_back(std::move(callback)); }

 private:
  friend class ProviderContainer;
  explicit ProviderRef(ProviderContainer* container) : _container(container) {}
  ProviderContainer* _container;
  std::vector<std::function<void()>> _onDispose;
};

// A typed slot in the container, declared once as a global constant.
// The object's address is its identity.
template <class T>
struct Provider {
  std::string name;
  std::function<std::shared_ptr<T>(ProviderRef&)> factory;
};

// The root scope: builds each provider's value on first read, keeps it until it is disposed,
// and lets start-up put its own values in place of factories.
class ProviderContainer : public QObject {
  Q_OBJECT

 public:
  explicit ProviderContainer(QObject* parent = nullptr) : QObject(parent) {}
  ~ProviderContainer() override { disposeAll(); }

  // Binds `provider` to `value` in this scope; its factory never runs.
  template <class T>
  void override(const Provider<T>& provider, std::shared_ptr<T> value) {
    dispose(provider);
    _overrides[&provider] = std::move(value);
    _entries[&provider] = Entry{_overrides[&provider], {}};
    emit changed(QString::fromStdString(provider.name));
  }

  template <class T>
  std::shared_ptr<T> read(const Provider<T>& provider) {
    auto found = _entries.find(&provider);
    if (found == _entries.end()) {
      ProviderRef ref(this);
      std::shared_ptr<T> value = provider.factory(ref);
      found = _entries.emplace(&provider, Entry{value, std::move(ref._onDispose)}).first;
    }
    return std::any_cast<std::shared_ptr<T>>(found->second.value);
  }

  template <class T>
  bool has(const Provider<T>& provider) const {
    return _entries.contains(&provider);
  }

  // Runs the value's disposal callbacks and forgets it; the next read builds a fresh one
  // (or takes the override again).
  template <class T>
  void dispose(const Provider<T>& provider) {
    disposeEntry(&provider);
    auto override = _overrides.find(&provider);
    if (override != _overrides.end()) _entries[&provider] = Entry{override->second, {}};
    emit changed(QString::fromStdString(provider.name));
  }

  void disposeAll() {
    while (!_entries.empty()) disposeEntry(_entries.begin()->first);
  }

 signals:
  // A provider was overridden, disposed or rebuilt.
  void changed(const QString& providerName);

 private:
  struct Entry {
    std::any value;
    std::vector<std::function<void()>> onDispose;
  };

  void disposeEntry(const void* key) {
    auto found = _entries.find(key);
    if (found == _entries.end()) return;
    Entry entry = std::move(found->second);
    _entries.erase(found);
    for (auto& callback : entry.onDispose) callback();
  }

  std::map<const void*, Entry> _entries;
  std::map<const void*, std::any> _overrides;
};

}  // namespace ludo

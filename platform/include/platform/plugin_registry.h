#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

namespace ludo {

// Native plug-ins by the name the host registers them under; each entry is the plug-in's factory.
class PluginRegistry {
 public:
  // The one registry of the running app.
  static PluginRegistry& global();

  template <class Factory>
  void add(const std::string& name, Factory factory) {
    _entries[name] = std::move(factory);
  }

  // The factory registered under `name`, or null when there is none of that type.
  template <class Factory>
  const Factory* find(const std::string& name) const {
    auto found = _entries.find(name);
    return found == _entries.end() ? nullptr : std::any_cast<Factory>(&found->second);
  }

  bool contains(const std::string& name) const { return _entries.contains(name); }
  std::vector<std::string> names() const;
  void remove(const std::string& name) { _entries.erase(name); }

 private:
  std::map<std::string, std::any> _entries;
};

}  // namespace ludo

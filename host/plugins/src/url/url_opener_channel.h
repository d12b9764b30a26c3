#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ludo::plugins {

// Whether the address is one the game may hand to the shell: an http or https URL with a
// host, and no control characters or spaces that could make the shell read it otherwise.
bool isOpenableUrl(std::string_view url);

// The URL opener plug-in's channel: the message is the address (UTF-8); the reply is "ok"
// once the shell took it, else "error:<code>:<text>".
class UrlOpenerChannel {
 public:
  // Hands the address to the shell; false when the shell refused it.
  using Opener = std::function<bool(const std::string& url)>;

  explicit UrlOpenerChannel(Opener open) : _open(std::move(open)) {}

  std::string handle(std::string_view message) const;

 private:
  Opener _open;
};

}  // namespace ludo::plugins

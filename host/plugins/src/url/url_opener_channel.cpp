/*
 * Checks an address before passing it to the opener given at construction, and turns the outcome
 * into a reply. A refused address never reaches the opener.
 */
#include "url_opener_channel.h"

#include <algorithm>
#include <cctype>

namespace ludo::plugins {

bool isOpenableUrl(std::string_view url) {
  std::string_view rest;
  // The prefix must be lower case, as only the URL's letters are lowered. A match also leaves in
  // rest what follows the scheme.
  const auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    rest = url.substr(prefix.size());
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F || c == '"';
  });
  // A host must follow the scheme.
  const size_t hostEnd = rest.find_first_of("/?#");
  return clean && !rest.empty() && hostEnd != 0;
}

std::string UrlOpenerChannel::handle(std::string_view message) const {
  const std::string url(message);
  if (!isOpenableUrl(url)) return "error:unsupported-url:only http and https addresses open";
  if (!_open(url)) return "error:open-failed:the system could not open " + url;
  return "ok";
}

}  // namespace ludo::plugins

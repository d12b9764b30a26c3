/*
 * Runs the channel with fake openers in place of the shell, checking the reply and what the opener
 * was given. No browser is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "url/url_opener_channel.h"

namespace ludo::plugins {
namespace {

TEST(UrlOpenerChannelTest, OnlyWebAddressesReachTheShell) {
  struct Case {
    std::string url;
    bool opens;
  };
  // Covers scheme case, a missing host, other schemes, a bare path, and the quote, space and
  // newline that are refused even after a good host.
  const std::vector<Case> cases = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a?b=c#d", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///C:/Windows/System32/calc.exe", false},
      {"mailto:someone@example.com", false},
      {"C:\\Windows\\System32\\calc.exe", false},
      {"javascript:alert(1)", false},
      {"ms-settings:privacy", false},
      {"https://example.com/\" --flag", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so one address cannot be mistaken for another's.
    std::vector<std::string> opened;
    const UrlOpenerChannel channel([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    const std::string reply = channel.handle(c.url);
    EXPECT_EQ(reply, c.opens ? "ok" : "error:unsupported-url:only http and https addresses open")
        << c.url;
    // An accepted address must arrive exactly once and unchanged, upper-case letters included; a
    // refused one must not arrive at all.
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{})
        << c.url;
  }
}

// The address is valid here, so the error can come only from the opener's false.
TEST(UrlOpenerChannelTest, AShellFailureIsReported) {
  const UrlOpenerChannel channel([](const std::string&) { return false; });
  EXPECT_EQ(channel.handle("https://example.com"),
            "error:open-failed:the system could not open https://example.com");
}

}  // namespace
}  // namespace ludo::plugins

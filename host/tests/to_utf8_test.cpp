/*
 * Checks the conversion of UTF-16 text to UTF-8 through a table of short texts, then a null
 * pointer and the length limit. Text with an unpaired surrogate is expected to give an empty
 * result as a whole, not a partial one.
 */
#include <gtest/gtest.h>

#include <string>

#include "command_line.h"

namespace ludo::host {
namespace {

struct Utf8Case {
  const char* name;
  const wchar_t* text;  // raw code units, so that broken UTF-16 can be written
  std::string expected;
};

class ToUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ToUtf8Test, ConvertsValidTextAndEmptiesInvalidText) {
  EXPECT_EQ(ToUtf8(GetParam().text), GetParam().expected);
}

// Some literals are split because a hexadecimal escape takes in every hex digit after it: the b
// after \xD83C would otherwise become part of the number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToUtf8Test,
    ::testing::Values(Utf8Case{"Empty", L"", ""}, Utf8Case{"Ascii", L"--seat=2", "--seat=2"},
                      Utf8Case{"Blank", L"two words", "two words"},
                      Utf8Case{"TwoByte", L"J\u00fcrgen", "J\xc3\xbcrgen"},
                      Utf8Case{"ThreeByte", L"\u20ac5",
                               "\xe2\x82\xac"
                               "5"},
                      Utf8Case{"SurrogatePair", L"\U0001F3B2", "\xf0\x9f\x8e\xb2"},
                      Utf8Case{"LoneHighSurrogate",
                               L"a\xD83C"
                               L"b",
                               ""},
                      Utf8Case{"LoneLowSurrogate", L"\xDF32", ""},
                      Utf8Case{"ReversedPair", L"\xDFB2\xD83C", ""}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(ToUtf8, NoTextGivesEmpty) {
  EXPECT_EQ(ToUtf8(nullptr), "");
}

TEST(ToUtf8, ConvertsAtMost32767Units) {
  const std::wstring longest(32767, L'a');
  EXPECT_EQ(ToUtf8(longest.c_str()).size(), 32767u);
  const std::wstring longer(40000, L'a');
  // Longer text is cut at the limit, not rejected.
  EXPECT_EQ(ToUtf8(longer.c_str()), std::string(32767, 'a'));
}

TEST(ToUtf8, ALimitThatSplitsAPairLeavesInvalidText) {
  // The limit counts UTF-16 units, so the pair's second half falls beyond it.
  std::wstring text(32766, L'a');
  // The pair takes units 32767 and 32768, so only its first half is within the limit. That lone
  // half makes the whole result empty, including the 32766 letters before it.
  text += L"\U0001F3B2";
  EXPECT_EQ(ToUtf8(text.c_str()), "");
}

}  // namespace
}  // namespace ludo::host

/*
 * Tests byte-level UTF-8 text helpers. They cover cutting to a byte limit without splitting a
 * character, and lowering that touches only A–Z beside case changes that follow Unicode. They also
 * cover taking the name after the last path separator, validating UTF-8, and showing bad bytes as
 * \xNN escapes.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace gandrola {
namespace {

TEST(CutText, KeepsWholeCharactersWithinTheLimit) {
  struct Row {
    const char* name;
    std::string input;
    std::size_t limit;
    std::string expected;
  };
  // For example, "ab\xC3\xA9" with limit 3: the lead byte C3 starts a two-byte character that
  // would end at byte 4, so the cut backs off to "ab". Stray continuation bytes have no lead, so
  // "ab\x80\x80\x80" is cut at the limit to "ab\x80".
  const Row rows[] = {
      {"short text unchanged", "abc", 5, "abc"},
      {"ascii cut at the limit", "abcdef", 4, "abcd"},
      {"two-byte character split backs off", "ab\xC3\xA9", 3, "ab"},
      {"two-byte character fits", "ab\xC3\xA9z", 4, "ab\xC3\xA9"},
      {"four-byte character split backs off", "a\xF0\x9F\x8E\xB5", 3, "a"},
      {"split at the very start", "\xE2\x82\xAC", 2, ""},
      {"invalid bytes are cut as bytes", "ab\x80\x80\x80", 3, "ab\x80"},
      {"255 bytes by default", std::string(300, 'x'), kShortTextBytes, std::string(255, 'x')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.expected, CutText(row.input, row.limit));
  }
}

TEST(Texts, LowerAZOnlyTouchesPlainLetters) {
  // The two-byte É stays as it is; only ASCII letters are lowered.
  EXPECT_EQ("c:\\mods\\intro.mod \xC3\x89", LowerAZ("C:\\MODS\\Intro.MOD \xC3\x89"));
}

TEST(Texts, NamePartFollowsTheLastSeparator) {
  EXPECT_EQ("songs.gdl", NamePart("/home/ann/songs.gdl"));
  EXPECT_EQ("b.gdl", NamePart("c:\\lists\\b.gdl"));
  // A drive colon also counts as a separator, as do '/' and '\\'.
  EXPECT_EQ("x.gdl", NamePart("c:x.gdl"));
  EXPECT_EQ("plain", NamePart("plain"));
  // A path ending in a separator has an empty name part.
  EXPECT_EQ("", NamePart("/dir/"));
}

TEST(Texts, UnicodeUpperRaisesAccentedLetters) {
  EXPECT_EQ("/HOME/ANN/\xC3\x89MILE.MOD", UnicodeUpper("/home/Ann/\xC3\xA9mile.mod"));
  // The byte 0xFF is not UTF-8, and it passes through unchanged while the letters on both sides
  // are raised.
  EXPECT_EQ("A\xFF" "B", UnicodeUpper("a\xFF" "b"));  // an invalid byte passes unchanged
}

TEST(Texts, EqualIgnoringCaseFoldsUnicode) {
  EXPECT_TRUE(EqualIgnoringCase("ARJ.EXE", "arj.exe"));
  EXPECT_TRUE(EqualIgnoringCase("\xC3\x89mile", "\xC3\xA9MILE"));
  EXPECT_FALSE(EqualIgnoringCase("arj.exe", "arj.ex"));
}

TEST(Texts, IsValidUtf8RefusesEveryMalformedSequence) {
  struct Row {
    const char* name;
    std::string input;
    bool valid;
  };
  // Each false row is a distinct kind of malformed input: a stray continuation, a truncated
  // sequence, an overlong form, a surrogate, a code point past the maximum, and a Latin-1 byte.
  const Row rows[] = {
      {"empty", "", true},
      {"plain ascii with a zero byte", std::string("a\0b", 3), true},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5", true},
      {"a lone continuation byte", "a\x80", false},
      {"a sequence cut at the end", "a\xE2\x82", false},
      {"an overlong slash", "\xC0\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"Latin-1",
       "m\xFCller.mod",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.valid, IsValidUtf8(row.input));
  }
}

TEST(Texts, ShowingInvalidBytesNamesEachByteThatIsNoCharacter) {
  struct Row {
    const char* name;
    std::string input;
    std::string shown;
  };
  // In "a\xE2\x82\xC3\xA9", E2 82 begins a three-byte character that C3 cannot continue, so both
  // bytes are escaped in upper-case hex, while the whole C3 A9 after them is kept.
  const Row rows[] = {
      {"UTF-8 as it is", "/home/ann/caf\xC3\xA9 \xF0\x9F\x8E\xB5", "/home/ann/caf\xC3\xA9 \xF0\x9F\x8E\xB5"},
      {"a Latin-1 directory", "/tmp/caf\xE9", "/tmp/caf\\xE9"},
      {"switches of two bad bytes", "-jt \xFF\xFE", "-jt \\xFF\\xFE"},
      {"a sequence cut short before a good character", "a\xE2\x82\xC3\xA9", "a\\xE2\\x82\xC3\xA9"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.shown, ShowingInvalidBytes(row.input));
  }
}

}  // namespace
}  // namespace gandrola

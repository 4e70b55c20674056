/*
 * Tests OutputScreen, which turns a program's terminal output, fed in chunks as reads deliver it,
 * into screen text. The screen handles carriage returns, backspaces, a few cursor and erase
 * sequences, tabs, wrapping at 80 columns and UTF-8 with replacement characters. Feed keeps its
 * state between chunks, so escapes and characters may be split anywhere. Finish ends the output,
 * and Text joins the kept ended lines with the current line. TakeUpdate hands the view what
 * changed since the last update and clears Changed.
 */
#include "packing/output_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gandrola {
namespace {

// Each row's chunks are fed in order, then Finish, and only then is the text compared; a row with
// one chunk tests the rule itself, and a row with several tests that the state carries across
// reads.
TEST(OutputScreen, ShowsBytesAsATerminalWould) {
  struct Row {
    const char* name;
    std::vector<std::string> chunks;  // as the reads deliver them
    std::string text;                 // the screen once the output has ended
  };
  // Each invalid byte shows as one replacement, so "\xC0\xAF" gives two and a surrogate's three
  // bytes give three.
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  // Nothing is erased by a carriage return: "100%\rab" writes over the first two columns only and
  // leaves "0%". Wrapping is at 80 columns: 85 characters end one full line and leave 5, and a
  // line of exactly 80 followed by CR LF ends once, not with an empty line after it.
  const Row rows[] = {
      {"lines as the terminal ends them", {"Adding a.mod\r\nAdding b.txt\r\n"}, "Adding a.mod\nAdding b.txt\n"},
      {"no final line end", {"first\r\nlast"}, "first\nlast"},
      {"a progress line overwrites itself",
       {"Packing  10%\r", "Packing  55%\r", "Packing 100%\r\nDone\r\n"},
       "Packing 100%\nDone\n"},
      {"a shorter text over a longer one leaves its end", {"100%\rab"}, "ab0%"},
      {"backspaces step back over what is overwritten", {"50%\b\b\b75%\r\n"}, "75%\n"},
      {"backspace stops at the line start", {"\b\bab"}, "ab"},
      {"erase in line clears from the cursor", {"a long name\rshort\x1B[K\r\n"}, "short\n"},
      {"erase the whole line, the cursor stays", {"abcdef\x1B[2Kx"}, "      x"},
      {"cursor left, right and to a column", {"abcdef\x1B[3DX\x1B[CY\x1B[1GZ"}, "ZbcXeY"},
      {"tabs move to the next stop of eight", {"a\tb\r\n\tc"}, "a       b\n        c"},
      {"colours and modes show nothing", {"\x1B[1;31mred\x1B[0m \x1B[?25lok\x1B[?25h"}, "red ok"},
      {"a title sequence shows nothing", {"\x1B]0;arj\x07x \x1B]2;t\x1B\\y"}, "x y"},
      {"other escapes and controls show nothing", {"\x1B(Ba\x1B" "7b\x07\x01\x7F" "c"}, "abc"},
      {"an escape sequence split across reads", {"ab\x1B", "[", "1", ";31", "mcd"}, "abcd"},
      {"a character split across reads", {"\xC3", "\xA9t\xE2\x82", "\xAC"}, "\xC3\xA9t\xE2\x82\xAC"},
      {"a four-byte character one byte per read", {"\xF0", "\x9F", "\x8E", "\xB5"}, "\xF0\x9F\x8E\xB5"},
      {"invalid bytes show as replacements", {"a\xFF" "b\xC0\xAF" "c"}, "a" + bad + "b" + bad + bad + "c"},
      {"a truncated character before an ASCII byte", {"\xE2\x82", "x"}, bad + "x"},
      {"a surrogate's bytes are invalid", {"\xED\xA0\x80"}, bad + bad + bad},
      {"a character left open at the end", {"ok\xE2\x82"}, "ok" + bad},
      {"a character overwritten by CR counts as one column", {"\xC3\xA9" "cole\rE"}, "Ecole"},
      {"long lines wrap at the width", {std::string(85, 'x') + "\r\n"}, std::string(80, 'x') + "\n" + "xxxxx\n"},
      {"a line of exactly the width ends once", {std::string(80, 'y') + "\r\nz"}, std::string(80, 'y') + "\nz"},
      {"form feed and vertical tab end lines too", {"a\fb\vc"}, "a\nb\nc"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OutputScreen screen;
    for (const std::string& chunk : row.chunks) screen.Feed(chunk);
    // Finish is needed for the row "a character left open at the end": only then do the pending
    // bytes show as a replacement.
    screen.Finish();
    EXPECT_EQ(row.text, screen.Text());
  }
}

// A scroll-back of 3: of the five ended lines, "1" and "2" are dropped, and the unended "partial"
// stays as the current line.
TEST(OutputScreen, KeepsTheNewestLinesOfTheScrollBack) {
  OutputScreen screen(3);
  screen.Feed("1\n2\n3\n4\n5\npartial");
  EXPECT_EQ("3\n4\n5\npartial", screen.Text());
  // EndedBytes counts the kept ended lines without their line ends: "3", "4" and "5" make 3.
  EXPECT_EQ(3u, screen.EndedBytes());
}

TEST(OutputScreen, AnUpdateHoldsWhatChangedSinceTheLast) {
  OutputScreen screen(3);
  EXPECT_FALSE(screen.Changed());

  screen.Feed("50%");
  ASSERT_TRUE(screen.Changed());
  // Nothing has ended yet, so the update holds only the current line.
  ScreenUpdate update = screen.TakeUpdate();
  EXPECT_EQ(std::vector<std::string>{}, update.endedLines);
  EXPECT_EQ("50%", update.currentLine);
  EXPECT_FALSE(screen.Changed());

  // "\r99%" writes over "50%", so "99%" is what ends, and "next" is left current.
  screen.Feed("\r99%\r\ndone\r\nnext");
  update = screen.TakeUpdate();
  EXPECT_EQ((std::vector<std::string>{"99%", "done"}), update.endedLines);
  EXPECT_EQ("next", update.currentLine);

  // More lines than the scroll-back holds: only the newest come.
  screen.Feed("\n1\n2\n3\n4");
  // The "\n" ends "next", and "1", "2" and "3" end after it: four lines since the last update, of
  // which a scroll-back of 3 keeps the newest three.
  update = screen.TakeUpdate();
  EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), update.endedLines);
  EXPECT_EQ("4", update.currentLine);
}

// 200000 lines of 100 bytes are 20 MB, far more than the scroll-back keeps.
TEST(OutputScreen, TwentyMegabytesKeepOnlyTheScrollBack) {
  OutputScreen screen;
  const std::string line = std::string(99, 'z') + "\n";
  for (int i = 0; i < 200000; ++i) screen.Feed(line);
  screen.Feed("end");
  EXPECT_EQ(kScrollBackLines, screen.EndedLines().size());
  // Lines of 99 characters wrap into one of 80 and one of 19.
  EXPECT_EQ(kScrollBackLines / 2 * 99, screen.EndedBytes());
  // "end" has no line end and stays current, so the last ended line is the 19-character rest of
  // the last wrapped line.
  EXPECT_EQ(std::string(19, 'z'), screen.EndedLines().back());
}

}  // namespace
}  // namespace gandrola

/*
 * Checks TextLineReader and SplitTextLines against one table of byte strings. The table covers CR,
 * LF and CR LF line ends, Ctrl-Z, the 255-byte cut, NUL bytes and a leading byte-order mark.
 * PiecewiseFile feeds the reader one byte at a time and in 100 000-byte pieces. JoinTextLines is
 * checked to put a line end after every line.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"
#include "support/piecewise_file.h"

namespace gandrola {
namespace {


// Reads until ReadLine returns false, then requires the line to be left empty and a further call
// to stay false.
std::vector<std::string> ReadLines(InputFile& file) {
  TextLineReader reader(file);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ("", line);
  EXPECT_FALSE(reader.ReadLine(line));  // the end stays the end
  return lines;
}

// Whole, one byte at a time (every line end split across two reads) and in pieces larger than the
// reader's buffer: the same lines.
TEST(TextLineReader, FollowsTheTextFileRules) {
  struct Row {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // After 254 'x' bytes these three bytes would end at byte 257, past the 255 limit, so the whole
  // character is dropped.
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  const Row rows[] = {
      {"empty file", "", {}},
      {"CR LF lines", "a\r\nb\r\n", {"a", "b"}},
      {"last line without line end", "a\r\nb", {"a", "b"}},
      {"CR alone ends a line", "a\rb\r", {"a", "b"}},
      {"LF alone ends a line", "a\nb\n", {"a", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF is an empty line", "a\r\r\nb", {"a", "", "b"}},
      {"empty lines kept", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"Ctrl-Z ends the file",
       "a\r\nb\x1A"
       "c\r\n",
       {"a", "b"}},
      {"Ctrl-Z at the start of a line ends the file, not a line", "a\r\n\x1A\r\nb", {"a"}},
      {"Ctrl-Z as the first byte",
       "\x1A"
       "a",
       {}},
      {"long line cut to 255", std::string(300, 'x') + "\r\ny", {std::string(255, 'x'), "y"}},
      {"a line longer than the reader's buffer", std::string(200'000, 'x') + "\ny", {std::string(255, 'x'), "y"}},
      {"a character across the cut is left out whole", std::string(254, 'x') + euro + "\r\n", {std::string(254, 'x')}},
      {"NUL bytes are kept", std::string("a\0b", 3) + "\r\n", {std::string("a\0b", 3)}},
      {"a byte-order mark at the start is skipped",
       "\xEF\xBB\xBF"
       "a\r\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
      {"a byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"the start of a byte-order mark is text", "\xEF\xBB", {"\xEF\xBB"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.lines, SplitTextLines(row.bytes));
    // Piece size 1 splits every CR LF pair across two reads.
    testing::PiecewiseFile byteByByte(row.bytes, {1});
    EXPECT_EQ(row.lines, ReadLines(byteByByte));
    testing::PiecewiseFile large(row.bytes, {100'000});
    EXPECT_EQ(row.lines, ReadLines(large));
  }
}

TEST(JoinTextLines, EndsEveryLineTheLastIncluded) {
  EXPECT_EQ("a\r\nb\r\n", JoinTextLines({"a", "b"}, kCrLf));
  // An empty list gives an empty string, not a lone line end.
  EXPECT_EQ("", JoinTextLines({}, kCrLf));
}

}  // namespace
}  // namespace gandrola

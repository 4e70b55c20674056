#include "packing/command_line.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace gandrola {
namespace {

// What sets the three archivers' lines apart; every other step is the same for all of them.
struct LineTexts {
  std::string_view start;  // before BasicArgs
  std::string_view fast;   // the switch for each compression level; "Normal" has none
  std::string_view store;
  std::string_view maximum;
  std::string_view beforeName;
  std::string_view afterName;
  bool takesCommentFile;
  std::string_view listPrefix;  // around TempListName
  std::string_view listSuffix;
};

constexpr std::array<LineTexts, kFormatCount> kLineTexts = {{
    {"", "-m3 ", "-m0 ", "-jm ", "", ".arj ", true, "!", " "},
    {" ", "-m1 ", "-m0 ", "-m5 ", " ", ".Rar ", true, "@", ""},
    {" ", "-ef ", "-e0 ", "-ex ", " ", ".Zip @", false, "", ""},
}};

std::string_view CompressionSwitch(const LineTexts& texts, std::string_view level) {
  if (level == kFast) return texts.fast;
  if (level == kStore) return texts.store;
  if (level == kMaximum) return texts.maximum;
  return {};
}

}  // namespace

std::string ComposeCommandLine(Format format, const PackState& state, std::string_view packName) {
  const std::size_t index = IndexOf(format);
  const LineTexts& texts = kLineTexts[index];
  // Every step only appends, so cutting the whole once equals cutting after each step.
  std::string line;
  line += texts.start;
  line += state.BasicArgs[index];
  line += ' ';
  line += state.Switches[index];
  line += ' ';
  line += CompressionSwitch(texts, state.Compression[index]);
  line += texts.beforeName;
  line += packName;
  line += texts.afterName;
  if (texts.takesCommentFile && state.DoCommentFile) {
    line += "-z";
    line += state.CommentFileName;
    line += ' ';
  }
  line += texts.listPrefix;
  line += state.TempListName;
  line += texts.listSuffix;
  return CutText(line);
}

std::vector<std::string> SplitArguments(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      ++pos;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      const std::size_t end = std::min(line.find_first_not_of('\\', pos), line.size());
      const std::size_t count = end - pos;
      if (end < line.size() && line[end] == '"') {
        // 2n backslashes before a quote give n and leave the quote to group; 2n+1 give n and a quote.
        word.append(count / 2, '\\');
        if (count % 2 == 1) {
          word += '"';
          pos = end + 1;
        } else {
          pos = end;
        }
      } else {
        word.append(count, '\\');
        pos = end;
      }
      continue;
    }
    if (c == '"') {
      if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
        word += '"';
        pos += 2;
      } else {
        quoted = !quoted;
        ++pos;
      }
      continue;
    }
    word += c;
    ++pos;
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

}  // namespace gandrola

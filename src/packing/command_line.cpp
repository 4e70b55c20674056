#include "packing/command_line.h"

#include <algorithm>

#include "platform/text.h"

namespace gandrola {
namespace {

std::string_view CompressionSwitch(const LinePieces& pieces, std::string_view level) {
  if (level == kFast) return pieces.fast;
  if (level == kStore) return pieces.store;
  if (level == kMaximum) return pieces.maximum;
  return {};
}

}  // namespace

std::string ComposeCommandLine(Format format, const PackState& state, std::string_view packName) {
  const std::size_t index = IndexOf(format);
  const LinePieces& pieces = InfoOf(format).line;
  // Every step only appends, so cutting the whole once equals cutting after each step.
  std::string line;
  line += pieces.start;
  line += state.BasicArgs[index];
  line += ' ';
  line += state.Switches[index];
  line += ' ';
  line += CompressionSwitch(pieces, state.Compression[index]);
  line += pieces.beforeName;
  std::string archive = std::string(packName) + std::string(pieces.archiveSuffix);
  // A name that begins with "-" would be taken for a switch; "./" keeps it the file it names.
  if (archive.starts_with('-')) archive.insert(0, "./");
  line += QuoteArgument(archive);
  line += pieces.afterArchive;
  if (pieces.takesCommentFile && state.DoCommentFile) {
    line += QuoteArgument("-z" + state.CommentFileName);
    line += ' ';
  }
  line += pieces.listPrefix;
  line += state.TempListName;
  line += pieces.listSuffix;
  return CutText(line);
}

std::string QuoteArgument(std::string_view word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string_view::npos) return std::string(word);
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      quoted += c;
      continue;
    }
    // Backslashes before a quote would escape it: they are doubled, and the quote is doubled too.
    if (c == '"') {
      quoted.append(backslashes, '\\');
      quoted += '"';
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes, '\\');  // before the closing quote
  quoted += '"';
  return quoted;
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

// The parameter line: composing never exceeds 255 bytes, and a pack name and comment file that
// fit whole come back from the split as one word each, an archive name that begins with "-" as
// "./-name"; any words, quoted and joined, split back as themselves.
#include <algorithm>

#include "fuzz_input.h"
#include "packing/command_line.h"
#include "state/pack_state.h"

using namespace gandrola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const auto format = static_cast<Format>(input.Byte() % kFormatCount);
  PackState state;
  state.TempListName = kTempListName;
  state.DoCommentFile = input.Flag();
  state.BasicArgs[IndexOf(format)] = input.Text();
  state.Switches[IndexOf(format)] = input.Text();
  state.Compression[IndexOf(format)] = input.Text();
  state.CommentFileName = input.Text();
  const std::string packName = input.Text();
  const std::string line = ComposeCommandLine(format, state, packName);
  if (line.size() > 255) fuzz::Broken("the line holds at most 255 bytes");
  const std::vector<std::string> words = SplitArguments(line);

  // With no other text that could merge with them, the pieces come back whole.
  const std::string named = packName + std::string(InfoOf(format).line.archiveSuffix);
  const std::string archive = named.starts_with('-') ? "./" + named : named;
  const bool quiet = state.BasicArgs[IndexOf(format)].find('"') == std::string::npos &&
                     state.Switches[IndexOf(format)].find('"') == std::string::npos &&
                     state.Compression[IndexOf(format)] == "Normal";
  // The length of the line before its cut at 255 bytes (no compression switch where quiet).
  const LinePieces& pieces = InfoOf(format).line;
  const bool comment = state.DoCommentFile && pieces.takesCommentFile;
  const std::size_t uncut = pieces.start.size() + state.BasicArgs[IndexOf(format)].size() + 1 +
                            state.Switches[IndexOf(format)].size() + 1 + pieces.beforeName.size() +
                            QuoteArgument(archive).size() + pieces.afterArchive.size() +
                            (comment ? QuoteArgument("-z" + state.CommentFileName).size() + 1 : 0) +
                            pieces.listPrefix.size() + state.TempListName.size() + pieces.listSuffix.size();
  const bool whole = uncut <= 255;
  if (quiet && whole && !packName.empty()) {
    if (std::find(words.begin(), words.end(), archive) == words.end()) fuzz::Broken("the archive name is one word");
    if (comment && std::find(words.begin(), words.end(), "-z" + state.CommentFileName) == words.end()) {
      fuzz::Broken("the comment-file piece is one word");
    }
  }
  // Any words, the empty one included, survive quoting and joining.
  std::vector<std::string> any;
  while (!input.Empty() && any.size() < 8) any.push_back(input.Text());
  std::string joined;
  for (const std::string& word : any) {
    if (!joined.empty()) joined += ' ';
    joined += QuoteArgument(word);
  }
  if (SplitArguments(joined) != any) fuzz::Broken("quoted words split back as themselves");
  return 0;
}

// The parameter line: composing never exceeds 255 bytes, and a pack name and comment file that
// fit whole come back from the split as one word each.
#include <algorithm>

#include "fuzz_input.h"
#include "packing/command_line.h"

using namespace gandrola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const auto format = static_cast<Format>(input.Byte() % kFormatCount);
  PackState state;
  state.TempListName = "Tmp_tmp.tmp";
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
  const std::string archive = packName + std::string(InfoOf(format).line.archiveSuffix);
  const bool quiet = state.BasicArgs[IndexOf(format)].find('"') == std::string::npos &&
                     state.Switches[IndexOf(format)].find('"') == std::string::npos &&
                     state.Compression[IndexOf(format)] == "Normal";
  // A line that still ends with the list-file piece lost nothing to the cut at 255 bytes.
  const LinePieces& pieces = InfoOf(format).line;
  const bool whole =
      line.ends_with(std::string(pieces.listPrefix) + state.TempListName + std::string(pieces.listSuffix));
  if (quiet && whole && !packName.empty()) {
    if (std::find(words.begin(), words.end(), archive) == words.end()) fuzz::Broken("the archive name is one word");
    const bool comment = state.DoCommentFile && InfoOf(format).line.takesCommentFile;
    if (comment && std::find(words.begin(), words.end(), "-z" + state.CommentFileName) == words.end()) {
      fuzz::Broken("the comment-file piece is one word");
    }
  }
  // Any single word survives quoting.
  const std::string word = input.Rest();
  const std::vector<std::string> back = SplitArguments(QuoteArgument(word));
  if (!word.empty() && back != std::vector<std::string>{word}) fuzz::Broken("a quoted word splits back whole");
  return 0;
}

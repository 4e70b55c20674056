// List files: the lines of any bytes read piece by piece as a plain reading of the text-file rules
// gives them; a load of any file keeps only lines of at most 255 bytes naming files, lower-cased,
// and says how many lines after a Ctrl-Z it did not load; saved and read again, the list gives back
// its header and entries.
#include <algorithm>

#include "fuzz_input.h"
#include "listfiles/list_file.h"
#include "listfiles/list_file_logic.h"
#include "support/memory_file_system.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/text_lines.h"
#include "state/pack_state.h"
#include "support/quiet_desktop.h"
#include "support/piecewise_file.h"

using namespace gandrola;

namespace {

struct PlainLine {
  std::string text;  // cut to 255 bytes
  bool longer;       // whether it was longer than 255 bytes
  bool operator==(const PlainLine&) const = default;
};

// The rules read plainly, the whole file at once: a byte-order mark at the start skipped, the file
// ended at a Ctrl-Z, lines ended at CR LF, CR or LF, each cut to 255 bytes.
std::vector<PlainLine> PlainLines(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<PlainLine> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back({CutText(line), line.size() > 255});
    line.clear();
  }
  if (!line.empty()) lines.push_back({CutText(line), line.size() > 255});
  return lines;
}

// The lines after the first Ctrl-Z that hold anything, read plainly.
std::size_t PlainLinesAfterEndMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t mark = bytes.find('\x1A');
  if (mark == std::string_view::npos) return 0;
  std::size_t lines = 0;
  std::size_t start = mark + 1;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    if (end > start) ++lines;
    start = end + 1;
  }
  return lines;
}


// Answers the header question as told; keeps the messages.
class AnsweringDesktop : public testing::QuietDesktop {
 public:
  explicit AnsweringDesktop(bool yes) : yes_(yes) {}
  bool Confirm(MessageKind, const std::string&) override { return yes_; }
  void ShowMessage(MessageKind, const std::string& text) override { messages.push_back(text); }

  std::vector<std::string> messages;

 private:
  bool yes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const bool merge = input.Flag();
  const bool yes = input.Flag();
  std::vector<std::size_t> pieces;
  for (int i = 0; i < 3; ++i) pieces.push_back(input.Byte());
  testing::MemoryFileSystem fs;
  // Files at the root, where the save does not go.
  for (std::string name = input.Text(); !name.empty(); name = input.Text()) {
    name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
    fs.files["/" + name] = "";
  }
  const std::string bytes = input.Rest();

  testing::PiecewiseFile file(bytes, pieces);
  TextLineReader reader(file);
  std::vector<PlainLine> read;
  for (std::string line; reader.ReadLine(line);) read.push_back({line, reader.LineWasCut()});
  if (read != PlainLines(bytes)) fuzz::Broken("the lines read piece by piece are the lines of the rules");
  const std::size_t afterMark = PlainLinesAfterEndMark(bytes);
  if (reader.CountLinesAfterEndMark() != afterMark) fuzz::Broken("the lines after a Ctrl-Z are counted");

  fs.files["/list.gdl"] = bytes;
  PackState state;
  state.ListHeader = kListHeader;
  state.MergeMode = merge;
  PackageList list;
  list.Add(std::string("/kept"));
  std::string packName, open1 = "/list.gdl", save1 = "/out/saved.gdl", open2;
  bool quickListEnabled = false;
  AnsweringDesktop desktop(yes);
  ListFileLogic logic(
      state, list, {packName, open1, save1, open2, quickListEnabled}, fs, desktop, [] {}, [](const std::string&) {});
  logic.LoadListFile();

  const bool loaded = !read.empty() && read.front().text == state.ListHeader ? true : yes;
  std::vector<std::string> expected;
  if (merge || !loaded) expected.push_back("/kept");
  if (loaded) {
    // A line longer than 255 bytes is passed over: cut, it would name another file.
    for (std::size_t i = 1; i < read.size(); ++i) {
      if (!read[i].longer && fs.IsOrdinaryFile(read[i].text)) expected.push_back(LowerAZ(read[i].text));
    }
  }
  // The message whole, with its count: another message may quote a line that holds these words.
  const std::string markMessage =
      afterMark == 1 ? "1 line after an end-of-file mark (Ctrl-Z) was not loaded."
                     : std::to_string(afterMark) + " lines after an end-of-file mark (Ctrl-Z) were not loaded.";
  const bool toldOfMark =
      std::find(desktop.messages.begin(), desktop.messages.end(), markMessage) != desktop.messages.end();
  if (toldOfMark != (loaded && afterMark > 0)) fuzz::Broken("lines after a Ctrl-Z are never dropped in silence");
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < list.Count(); ++i) entries.emplace_back(list.Text(i));
  if (entries != expected) fuzz::Broken("a load keeps the lines naming files, lower-cased, after the first");

  logic.SaveListFile();
  std::vector<std::string> saved = SplitTextLines(fs.files["/out/saved.gdl"]);
  entries.insert(entries.begin(), state.ListHeader);
  if (saved != entries) fuzz::Broken("a saved list reads back as its header and entries");
  return 0;
}

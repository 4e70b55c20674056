// The clipboard: the walk of a pasted text and the file URLs, for any bytes; a copied selection
// pastes back as the same entries; a pasted name of a file is taken or refused by the names' rule.
#include <algorithm>

#include "fuzz_input.h"
#include "support/memory_file_system.h"
#include "packlist/entry_names.h"
#include "packlist/clipboard.h"
#include "packlist/package_list.h"

using namespace gandrola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string url = input.Text();
  if (const auto path = LocalFilePath(url)) {
    if (path->empty() || path->front() != '/' || path->size() > kPieceMaxBytes ||
        path->find('\0') != std::string::npos) {
      fuzz::Broken("a file URL gives an absolute path of at most 254 bytes without a zero byte");
    }
  }

  std::vector<std::string> entries;
  while (!input.Empty() && entries.size() < 16) entries.push_back(input.Text().substr(0, 300));
  PackageList list;
  list.Add(entries);
  for (std::size_t i = 0; i < list.Count(); ++i) list.SetSelected(i, true);
  const ClipboardCopy copy = SelectedClipboardText(list);
  if (!copy.text) return 0;
  if (copy.text->size() > kClipboardTextBytes) fuzz::Broken("a copy fits the clipboard buffer");
  std::vector<std::string> back;
  for (const std::string_view piece : PastedPieces(*copy.text)) back.emplace_back(piece);
  std::vector<std::string> copied;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (!list.Text(i).empty() && list.Text(i).size() <= kPieceMaxBytes) copied.emplace_back(list.Text(i));
  }
  if (back != copied) fuzz::Broken("the pieces of a copy are the entries copied");
  std::vector<std::string> pasted;
  for (const std::string_view piece : PastedPieces(url)) {
    if (piece.empty() || piece.size() > kPieceMaxBytes) fuzz::Broken("a piece holds 1 to 254 bytes");
    pasted.emplace_back(piece);
  }
  if (const auto path = LocalFilePath(url)) pasted.push_back(*path);
  // A name of a file enters the list, or the rule refuses it and it is reported. (Some names are
  // no file's even so: one that is also a directory above another, or a hidden one.)
  testing::MemoryFileSystem fs;
  for (const std::string& name : pasted) fs.files[name] = "";
  PackageList empty;
  PastedEntries taken(empty, fs);
  std::size_t refused = 0;
  for (const std::string& name : pasted) {
    if (fs.IsOrdinaryFile(name) && RefusalOfName(name)) ++refused;
    taken.AddPastedEntry(name);
  }
  std::size_t reported = 0;
  for (const std::vector<std::string>& names : taken.Refused()) reported += names.size();
  if (reported != refused) fuzz::Broken("every name the rule refuses is reported");
  for (const std::string& entry : taken.Entries()) {
    if (RefusalOfName(entry)) fuzz::Broken("no pasted entry breaks the names' rule");
  }
  return 0;
}

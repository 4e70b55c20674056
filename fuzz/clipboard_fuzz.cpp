// The clipboard: the walk of a pasted text and the file URLs, for any bytes; a copied selection
// pastes back as the same entries.
#include <algorithm>

#include "fuzz_input.h"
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
    if (!list.Text(i).empty() && list.Text(i).size() <= kPieceMaxBytes) copied.push_back(list.Text(i));
  }
  if (back != copied) fuzz::Broken("the pieces of a copy are the entries copied");
  for (const std::string_view piece : PastedPieces(url)) {
    if (piece.empty() || piece.size() > kPieceMaxBytes) fuzz::Broken("a piece holds 1 to 254 bytes");
  }
  return 0;
}

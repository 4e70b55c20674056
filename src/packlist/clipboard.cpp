#include "packlist/clipboard.h"

#include <algorithm>

#include "packlist/package_list.h"
#include "platform/desktop.h"
#include "platform/file_url.h"
#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {
namespace {

// A paste reports its progress, and may be cancelled, every this many pieces.
constexpr std::size_t kPastePiecesPerStep = 256;

// How far the walk looks ahead for the ";" that ends a piece.
constexpr std::size_t kLookAhead = kPieceMaxBytes + 1;

// Why entry would not come back from the clipboard as itself; empty when it would.
std::string UnfitForClipboard(std::string_view entry) {
  if (entry.find(';') != std::string::npos) {
    return "An entry holds a \";\", which the clipboard takes for the end of an entry. Nothing was copied:\n" + std::string(entry);
  }
  if (!IsValidUtf8(entry)) {
    return "An entry is not UTF-8 text and would reach the clipboard changed. Nothing was copied:\n" + std::string(entry);
  }
  return {};
}

}  // namespace

ClipboardCopy SelectedClipboardText(const PackageList& list) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (!list.IsSelected(i)) continue;
    const std::string_view entry = list.Text(i);
    if (std::string refusal = UnfitForClipboard(entry); !refusal.empty()) return {std::nullopt, std::move(refusal)};
    bytes += entry.size() + 1;
  }
  if (bytes == 0) return {};
  // Stopping short would put part of the selection on the clipboard, and Cut would delete the rest unseen.
  if (bytes > kClipboardTextBytes) {
    return {std::nullopt, "The selected entries take " + std::to_string(bytes) +
                              " bytes on the clipboard, more than the " + std::to_string(kClipboardTextBytes) +
                              " it holds. Nothing was copied."};
  }
  std::string text;
  text.reserve(bytes);
  for (std::size_t i = 0; i < list.Count(); ++i) {
    if (!list.IsSelected(i)) continue;
    text += list.Text(i);
    text += ';';
  }
  return {std::move(text), {}};
}

std::vector<std::string_view> PastedPieces(std::string_view text) {
  // The buffer holds the text up to its zero byte. A character split at the buffer's end lies behind
  // the last ";", which no piece reaches.
  text = text.substr(0, std::min(text.find('\0'), kClipboardTextBytes));
  std::vector<std::string_view> pieces;
  for (std::size_t p = 0; p < text.size();) {
    const std::string_view ahead = text.substr(p, kLookAhead);
    const std::size_t end = ahead.find(';');
    if (end != std::string_view::npos && end > 0) pieces.push_back(ahead.substr(0, end));
    // A part too long for the look-ahead is passed over: the walk goes on behind its ";".
    const std::size_t next = end != std::string_view::npos ? p + end : text.find(';', p + ahead.size());
    if (next == std::string_view::npos) break;
    p = next + 1;
  }
  return pieces;
}

std::optional<std::string> LocalFilePath(std::string_view url) {
  auto path = PathOfFileUrl(url);
  if (!path || path->size() > kPieceMaxBytes) return std::nullopt;
  return path;
}

PastedEntries::PastedEntries(const PackageList& list, FileSystem& fs)
    : list_(list), fs_(fs), room_(list.Capacity() - std::min(list.Capacity(), list.Count())) {}

void PastedEntries::AddPastedEntry(std::string_view piece) {
  const std::string name(piece);
  if (!fs_.IsOrdinaryFile(name)) return;
  // Such a name would be shown, copied or saved as some other file's, or as two names.
  if (const auto refusal = RefusalOfName(name)) {
    refused_[static_cast<std::size_t>(*refusal)].push_back(name);
    return;
  }
  std::string entry = LowerAZ(piece);
  if (list_.IsInList(entry) || !taken_.insert(entry).second) return;
  entries_.push_back(std::move(entry));
}

void PasteFromClipboard(PackageList& list, FileSystem& fs, Desktop& desktop) {
  PastedEntries pasted(list, fs);
  {
    // A long paste checks many files: the progress shows, and lets the user cancel, as a load does.
    const ProgressScope progress(desktop, "Paste", "Checking the pasted files");
    const auto check = [&](const auto& items, const auto& checkOne) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i % kPastePiecesPerStep == 0 && !desktop.Progress(i, items.size())) return false;
        if (pasted.Overflowing()) break;
        checkOne(items[i]);
      }
      return true;
    };
    bool finished = true;
    // A file manager's list also comes as text, whose ";" and line breaks would not part the names right.
    if (desktop.ClipboardHasUrls()) {
      finished = check(desktop.ClipboardUrls(), [&pasted](const std::string& url) {
        if (const auto path = LocalFilePath(url)) pasted.AddPastedEntry(*path);
      });
    } else {
      const std::string text = desktop.ClipboardText();
      finished = check(PastedPieces(text), [&pasted](std::string_view piece) { pasted.AddPastedEntry(piece); });
    }
    if (!finished) return;  // cancelled: the list stays as it was
  }
  for (std::size_t reason = 0; reason < kEntryRefusalCount; ++reason) {
    const std::vector<std::string>& names = pasted.Refused()[reason];
    if (!names.empty()) {
      desktop.ShowMessage(MessageKind::Error,
                          RefusalMessage(static_cast<EntryRefusal>(reason), names.size(), names.front()));
    }
  }
  list.Add(pasted.Entries());
}

}  // namespace gandrola

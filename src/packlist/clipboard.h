#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "packlist/entry_names.h"

namespace gandrola {

class Desktop;
class FileSystem;
class PackageList;

// The buffer that Copy and Paste take, its terminating zero included: the clipboard text holds at
// most ClipboardBufferSize - 1 bytes.
inline constexpr std::size_t ClipboardBufferSize = 25'500;
inline constexpr std::size_t kClipboardTextBytes = ClipboardBufferSize - 1;
// A piece of pasted text holds 1 to this many bytes.
inline constexpr std::size_t kPieceMaxBytes = 254;

// What Copy puts on the clipboard: the text, or why nothing can go there.
struct ClipboardCopy {
  std::optional<std::string> text;
  std::string refusal;  // the message when text is nullopt; empty when nothing is selected
};

// The selected entries in list order, each followed by ";". Refused, whole, when the text would be
// longer than kClipboardTextBytes or an entry would not come back from the clipboard as itself (it
// holds a ";", or is not UTF-8 and would be converted on the way); nothing selected gives no text.
ClipboardCopy SelectedClipboardText(const PackageList& list);

// The pieces of a clipboard text, as views into it, in order. The text ends at its first zero byte and
// after kClipboardTextBytes bytes; it is cut at every ";", and each part that a ";" follows and that
// holds 1 to kPieceMaxBytes bytes is a piece. Empty parts, longer ones and what follows the last ";"
// are passed over.
std::vector<std::string_view> PastedPieces(std::string_view text);

// The local path a file URL names (see PathOfFileUrl), as a piece: nullopt also for a path longer
// than kPieceMaxBytes.
std::optional<std::string> LocalFilePath(std::string_view url);

// The entries one paste adds, gathered piece by piece so that they enter the list in one step.
class PastedEntries {
 public:
  PastedEntries(const PackageList& list, FileSystem& fs);

  // Takes piece, lower-cased (A-Z only), when an ordinary file is there (found without regard to case, a
  // relative piece in the current directory), RefusalOfName has nothing against it and neither the list nor
  // an earlier piece holds it. Nothing is trimmed or expanded.
  void AddPastedEntry(std::string_view piece);
  // Whether the last piece taken found no room in the list: the paste ends there.
  bool Overflowing() const { return entries_.size() > room_; }
  const std::vector<std::string>& Entries() const { return entries_; }
  // The pieces that named files RefusalOfName refuses, by its reason.
  const std::array<std::vector<std::string>, kEntryRefusalCount>& Refused() const { return refused_; }

 private:
  const PackageList& list_;
  FileSystem& fs_;
  std::size_t room_;
  std::vector<std::string> entries_;
  std::unordered_set<std::string> taken_;
  std::array<std::vector<std::string>, kEntryRefusalCount> refused_;
};

// Paste: the clipboard's file URLs when it offers a URL list, else the pieces of its text, each through
// AddPastedEntry; the files refused are reported as the chooser reports them, one message for each
// reason, and the entries then enter the list as one batch. A full list ends the paste with
// ListFullError at the piece that found no room; the entries before it stay added. The checking
// shows the desktop's progress; cancelled there, the paste adds nothing and reports nothing.
void PasteFromClipboard(PackageList& list, FileSystem& fs, Desktop& desktop);

}  // namespace gandrola

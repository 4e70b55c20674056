// The text helpers, the chooser's entry and the filter text: byte texts of any content.
#include "chooser/chooser_logic.h"
#include "fuzz_input.h"
#include "platform/file_filter.h"
#include "platform/text.h"

using namespace gandrola;

namespace {

// True for a UTF-8 continuation byte (10xxxxxx): masking with 0xC0 leaves exactly 0x80 only for
// those bytes.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  // The cut limit comes from one input byte, so it runs from 0 to 255.
  const std::size_t limit = input.Byte();
  const std::string directory = input.Text();
  const std::string text = input.Rest();

  const std::string cut = CutText(text, limit);
  if (cut.size() > limit || text.compare(0, cut.size(), cut) != 0) fuzz::Broken("a cut is a prefix within the limit");
  // A cut backs off to a character boundary, never more than one character.
  if (cut.size() < std::min(limit, text.size())) {
    // A cut shorter than both the limit and the text may give up at most 3 bytes, and only when
    // the byte at the limit continues a character, so a cut never splits a multi-byte sequence.
    if (limit - cut.size() > 3 || !IsContinuation(text[limit])) fuzz::Broken("a cut only backs off inside a character");
  }
  const std::string lowered = LowerAZ(text);
  if (lowered.size() != text.size() || lowered.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
    fuzz::Broken("LowerAZ leaves no capital and keeps the length");
  }
  // Folding must be idempotent: a folded text is a fixed point of FoldCase.
  if (FoldCase(FoldCase(text)) != FoldCase(text)) fuzz::Broken("folding twice changes nothing more");
  if (!EqualIgnoringCase(text, UnicodeUpper(text))) fuzz::Broken("a text equals its upper case without regard to case");
  if (NamePart(text).size() > text.size()) fuzz::Broken("the name part is part of the path");

  // The leading slash makes the directory handed to FullPath and ChooserEntry absolute, whatever
  // text the fuzzer supplies.
  const std::string absolute = "/" + directory;
  const std::string full = FullPath(absolute, text);
  if (full.empty() || full.front() != '/' || full.find("//") != std::string::npos ||
      full.find("/./") != std::string::npos || full.find("/../") != std::string::npos) {
    fuzz::Broken("a full path is absolute and has no empty, . or .. part");
  }
  if (const auto entry = ChooserEntry(absolute, text)) {
    if (entry->size() > 255 || entry->find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
      fuzz::Broken("an entry holds at most 255 bytes and no capital A-Z");
    }
    if (!IsValidUtf8(*entry) || entry->find_first_of("\r\n\x1A") != std::string::npos) {
      fuzz::Broken("an entry is UTF-8 text on one line without an end-of-file mark");
    }
  }
  // RefusalOfName sees the joined full path, while ChooserEntry gets directory and text apart;
  // both must agree that a refused name yields no entry.
  if (RefusalOfName(full) && ChooserEntry(absolute, text)) fuzz::Broken("a name the rule refuses is no entry");
  for (const FileFilter& filter : ParseFilterText(text)) {
    if (filter.patterns.empty()) fuzz::Broken("every filter has a pattern list");
  }
  return 0;
}

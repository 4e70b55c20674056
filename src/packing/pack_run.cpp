#include "packing/pack_run.h"

#include <optional>
#include <unordered_map>

#include "packing/availability.h"
#include "packing/command_line.h"
#include "packing/zip_translation.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/output_window_arguments.h"
#include "platform/path_lookup.h"
#include "platform/text.h"

namespace gandrola {
namespace {

void PackWith(Format format, const PackRequest& pack) {
  const PackState& state = pack.state;
  const Archiver archiver = ArchiverOf(format, state, pack.fs);
  // Info-ZIP's zip is told to take every name literally.
  if (const auto refusal = TempListRefusal(pack.list, !archiver.translated)) {
    pack.desktop.ShowMessage(MessageKind::Error, *refusal);
    return;
  }
  pack.fs.ChangeDirectory(state.StartDir);
  pack.desktop.SetCursor(Cursor::Hourglass);
  WriteTempList(state, pack.list, pack.fs);
  std::string line = ComposeCommandLine(format, state, pack.packName);
  if (state.EditComLine) EditCommandLine(line, kShortTextBytes, pack.desktop);
  LaunchRequest request{pack.fs.Resolve(archiver.program).value_or(archiver.program), SplitArguments(line),
                        state.StartDir, std::string(InfoOf(format).program) + " - " + pack.packName};
  if (archiver.translated) {
    ZipCommand zip = TranslateToZip(request.arguments);
    if (!zip.refusal.empty()) {
      pack.desktop.SetCursor(Cursor::Default);
      pack.desktop.ShowMessage(MessageKind::Error, zip.refusal);
      return;
    }
    request.arguments = std::move(zip.arguments);
    request.standardInput = std::move(zip.standardInput);
    request.title = std::string(NamePart(archiver.program)) + " - " + pack.packName;
  }
  // An archiver that cannot run is reported in its window; no window at all is reported here.
  if (!pack.desktop.StartProgram(request)) {
    throw GandrolaError("Unable to start the archiver's window (" + std::string(kOutputWindowProgram) + ")");
  }
  pack.desktop.SetCursor(Cursor::Default);
}

}  // namespace

void PackWithArj(const PackRequest& pack) { PackWith(Format::ARJ, pack); }
void PackWithRar(const PackRequest& pack) { PackWith(Format::RAR, pack); }
void PackWithZip(const PackRequest& pack) { PackWith(Format::ZIP, pack); }

std::optional<std::string> TempListRefusal(const PackageList& list, bool wildcards) {
  struct Danger {
    std::string_view bytes;
    std::string_view one;   // said of one entry, before it
    std::string_view many;  // said of several, before the first of them
    bool wildcard;          // a danger only where the archiver expands wildcards
  };
  // The archivers read one name per line, and take "*", "?" and "[" in a name for wildcards.
  static constexpr Danger kDangers[] = {
      {"\r\n",
       "an entry holds a line break, which the archiver would read as two names. Delete it from the list or rename "
       "its file:\n",
       " entries hold line breaks, which the archiver would read as two names each. Delete them from the list or "
       "rename their files. The first:\n",
       false},
      {"*?[",
       "an entry holds \"*\", \"?\" or \"[\", which the archiver would take for a wildcard and pack other files. "
       "Delete it from the list or rename its file:\n",
       " entries hold \"*\", \"?\" or \"[\", which the archiver would take for wildcards and pack other files. "
       "Delete them from the list or rename their files. The first:\n",
       true},
  };
  for (const Danger& danger : kDangers) {
    if (danger.wildcard && !wildcards) continue;
    std::size_t count = 0;
    std::string_view first;
    for (std::size_t i = 0; i < list.Count(); ++i) {
      if (list.Text(i).find_first_of(danger.bytes) == std::string::npos) continue;
      if (count++ == 0) first = list.Text(i);
    }
    if (count == 0) continue;
    return "Nothing packed: " +
           (count == 1 ? std::string(danger.one) : std::to_string(count) + std::string(danger.many)) + std::string(first);
  }
  return std::nullopt;
}

void WriteTempList(const PackState& state, const PackageList& list, FileSystem& fs) {
  // Entries of one directory share its lookup.
  PathLookup lookup(fs);
  std::size_t size = 0;
  for (std::size_t i = 0; i < list.Count(); ++i) size += list.Text(i).size() + 1;
  std::string bytes;
  bytes.reserve(size);
  // The archiver reads this file, and ARJ for Linux sees no names in CR LF lines.
  std::string entry;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    entry = list.Text(i);
    bytes += lookup.Resolve(entry).value_or(entry);
    bytes += '\n';
  }
  fs.ReplaceTemporaryFile(state.TempListName, bytes);
}

void EditCommandLine(std::string& line, std::size_t maxLength, Desktop& desktop) {
  desktop.SetCursor(Cursor::Default);
  if (auto edited = desktop.InputPrompt("Edit Command Line", "Command Line:", line, maxLength)) {
    line = CutText(*edited, maxLength);
  }
  desktop.SetCursor(Cursor::Hourglass);
}

}  // namespace gandrola

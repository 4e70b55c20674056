#include "packing/pack_run.h"

#include <optional>
#include <unordered_map>

#include "packing/availability.h"
#include "packing/command_line.h"
#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {
namespace {

void PackWith(Format format, const PackRun& run) {
  const PackState& state = run.state;
  run.fs.ChangeDirectory(state.StartDir);
  run.desktop.SetCursor(Cursor::Hourglass);
  WriteTempList(state, run.list, run.fs);
  std::string line = ComposeCommandLine(format, state, run.packName);
  if (state.EditComLine) EditCommandLine(line, kShortTextBytes, run.desktop);
  const std::string program = ArchiverProgram(format, state, run.fs);
  const std::string name(InfoOf(format).program);
  // An archiver that cannot run is reported in its window; no window at all is reported here.
  if (!run.desktop.StartProgram({run.fs.Resolve(program).value_or(program), SplitArguments(line), state.StartDir,
                                 name + " - " + run.packName})) {
    throw GandrolaError("Unable to start the archiver's window (gandrola-output)");
  }
  run.desktop.SetCursor(Cursor::Default);
}

}  // namespace

void PackWithArj(const PackRun& run) { PackWith(Format::ARJ, run); }
void PackWithRar(const PackRun& run) { PackWith(Format::RAR, run); }
void PackWithZip(const PackRun& run) { PackWith(Format::ZIP, run); }

void WriteTempList(const PackState& state, const PackageList& list, FileSystem& fs) {
  // Entries of one directory share its lookup.
  PathLookup lookup(fs);
  std::size_t size = 0;
  for (std::size_t i = 0; i < list.Count(); ++i) size += list.Text(i).size() + 1;
  std::string bytes;
  bytes.reserve(size);
  // The archiver reads this file, and ARJ for Linux sees no names in CR LF lines.
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const std::string& entry = list.Text(i);
    bytes += lookup.Resolve(entry).value_or(entry);
    bytes += '\n';
  }
  fs.WriteFile(state.TempListName, bytes);
}

void EditCommandLine(std::string& line, std::size_t maxLength, Desktop& desktop) {
  desktop.SetCursor(Cursor::Default);
  if (auto edited = desktop.InputPrompt("Edit Command Line", "Command Line:", line, maxLength)) {
    line = CutText(*edited, maxLength);
  }
  desktop.SetCursor(Cursor::Hourglass);
}

}  // namespace gandrola

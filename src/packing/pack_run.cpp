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

// Entries of one directory share its lookup: the directory is resolved once and, where names are
// spelled otherwise than on disk (the chooser stores them lower-cased), listed once, rather than
// once per entry, which grows with the square of a large directory.
class OnDiskSpellings {
 public:
  explicit OnDiskSpellings(FileSystem& fs) : fs_(fs) {}

  std::string Of(const std::string& entry) {
    const auto slash = entry.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == entry.size()) {
      return fs_.Resolve(entry).value_or(entry);
    }
    Directory& directory = DirectoryOf(entry.substr(0, slash));
    // Below a directory that is not there, nothing is.
    if (!directory.path) return entry;
    const std::string name = entry.substr(slash + 1);
    if (!directory.names) {
      const std::string exact = *directory.path + "/" + name;
      if (fs_.Exists(exact)) return exact;
      directory.names.emplace(fs_.DirectoryNames(*directory.path));
    }
    const auto match = directory.names->Find(name);
    return match ? *directory.path + "/" + *match : entry;
  }

 private:
  struct Directory {
    std::optional<std::string> path;  // as on disk
    std::optional<NameIndex> names;   // listed at the first name not spelled as on disk
  };

  Directory& DirectoryOf(const std::string& directory) {
    auto found = directories_.find(directory);
    if (found == directories_.end()) found = directories_.emplace(directory, Directory{fs_.Resolve(directory), {}}).first;
    return found->second;
  }

  FileSystem& fs_;
  std::unordered_map<std::string, Directory> directories_;
};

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
  OnDiskSpellings spellings(fs);
  std::size_t size = 0;
  for (std::size_t i = 0; i < list.Count(); ++i) size += list.Text(i).size() + 1;
  std::string bytes;
  bytes.reserve(size);
  // The archiver reads this file, and ARJ for Linux sees no names in CR LF lines.
  for (std::size_t i = 0; i < list.Count(); ++i) {
    bytes += spellings.Of(list.Text(i));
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

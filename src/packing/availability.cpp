/*
 * Decides, per format, where its archiver lives. A program file in StartDir comes first; otherwise
 * the search path is asked for the format's Linux program, then for its translated one.
 * FindArchivers runs that search and records any search-path result in state.ArchiverOnSearchPath,
 * leaving the entry empty when StartDir held the file. ArchiverOf and ArchiverInfoText read that
 * record later, so FindArchivers has to have run before them.
 */
#include "packing/availability.h"

#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {
namespace {

std::string InStartDir(Format format, const PackState& state) {
  return state.StartDir + "/" + std::string(InfoOf(format).program);
}

SearchPathArchiver FindOnSearchPath(Format format, FileSystem& fs) {
  const FormatInfo& info = InfoOf(format);
  // The Linux program is tried before the translated one, so translated is true only when no
  // native program was found. An empty name is skipped.
  for (const auto& [name, translated] : {std::pair{info.linuxProgram, false}, {info.translatedProgram, true}}) {
    if (name.empty()) continue;
    if (auto path = fs.FindOnSearchPath(name)) return {std::move(*path), translated};
  }
  return {};
}

}  // namespace

std::array<bool, kFormatCount> FindArchivers(PackState& state, FileSystem& fs) {
  std::array<bool, kFormatCount> present{};
  for (const Format format : kAllFormats) {
    SearchPathArchiver& onSearchPath = state.ArchiverOnSearchPath[IndexOf(format)];
    // Cleared first, so a format found in StartDir keeps an empty entry, which ArchiverOf and
    // ArchiverInfoText read as "use StartDir".
    onSearchPath = {};
    if (fs.IsOrdinaryFile(InStartDir(format, state))) {
      present[IndexOf(format)] = true;
      continue;
    }
    onSearchPath = FindOnSearchPath(format, fs);
    present[IndexOf(format)] = !onSearchPath.path.empty();
  }
  return present;
}

Archiver ArchiverOf(Format format, const PackState& state, FileSystem& fs) {
  const std::string inStartDir = InStartDir(format, state);
  const SearchPathArchiver& onSearchPath = state.ArchiverOnSearchPath[IndexOf(format)];
  // StartDir is checked again on each call, so a program put there after start-up wins over the
  // recorded search-path one.
  if (onSearchPath.path.empty() || fs.IsOrdinaryFile(inStartDir)) return {inStartDir, false};
  return {onSearchPath.path, onSearchPath.translated};
}

std::string ArchiverInfoText(const PackState& state, const std::array<bool, kFormatCount>& enabled) {
  std::string text;
  for (const Format format : kAllFormats) {
    if (!text.empty()) text += "\r\r";
    text += InfoOf(format).name;
    const SearchPathArchiver& onSearchPath = state.ArchiverOnSearchPath[IndexOf(format)];
    if (!enabled[IndexOf(format)]) {
      // The ZIP line names ZIP.EXE although the program is pkzip.exe.
      text += ".EXE not in '" + state.StartDir + "'-directory...";
    } else if (onSearchPath.path.empty()) {
      // Enabled with an empty entry means StartDir held the archiver.
      text += "-packing enabled.";
    } else if (onSearchPath.translated) {
      text += "-packing enabled, with Info-ZIP's '" + onSearchPath.path +
              "' from the search path, the line's switches translated.";
    } else {
      text += "-packing enabled, with '" + onSearchPath.path + "' from the search path.";
    }
  }
  return CutText(text);
}

}  // namespace gandrola

#include "packing/availability.h"

#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {
namespace {

std::string InStartDir(Format format, const PackState& state) {
  return state.StartDir + "/" + std::string(InfoOf(format).program);
}

}  // namespace

std::array<bool, kFormatCount> FindArchivers(PackState& state, FileSystem& fs) {
  std::array<bool, kFormatCount> present{};
  for (const Format format : kAllFormats) {
    std::string& onSearchPath = state.ArchiverOnSearchPath[IndexOf(format)];
    onSearchPath.clear();
    if (fs.IsOrdinaryFile(InStartDir(format, state))) {
      present[IndexOf(format)] = true;
      continue;
    }
    const std::string_view linuxProgram = InfoOf(format).linuxProgram;
    if (linuxProgram.empty()) continue;
    onSearchPath = fs.FindOnSearchPath(linuxProgram).value_or("");
    present[IndexOf(format)] = !onSearchPath.empty();
  }
  return present;
}

std::string ArchiverProgram(Format format, const PackState& state, FileSystem& fs) {
  const std::string inStartDir = InStartDir(format, state);
  const std::string& onSearchPath = state.ArchiverOnSearchPath[IndexOf(format)];
  return onSearchPath.empty() || fs.IsOrdinaryFile(inStartDir) ? inStartDir : onSearchPath;
}

std::string ArchiverInfoText(const PackState& state, const std::array<bool, kFormatCount>& enabled) {
  std::string text;
  for (const Format format : kAllFormats) {
    if (!text.empty()) text += "\r\r";
    text += InfoOf(format).name;
    const std::string& onSearchPath = state.ArchiverOnSearchPath[IndexOf(format)];
    if (!enabled[IndexOf(format)]) {
      // The ZIP line names ZIP.EXE although the program is pkzip.exe.
      text += ".EXE not in '" + state.StartDir + "'-directory...";
    } else if (onSearchPath.empty()) {
      text += "-packing enabled.";
    } else {
      text += "-packing enabled, with '" + onSearchPath + "' from the search path.";
    }
  }
  return CutText(text);
}

}  // namespace gandrola

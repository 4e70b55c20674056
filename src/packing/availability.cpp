#include "packing/availability.h"

#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {

std::array<bool, kFormatCount> ArchiversPresent(const PackState& state, FileSystem& fs) {
  std::array<bool, kFormatCount> present{};
  for (const Format format : kAllFormats) {
    present[IndexOf(format)] = fs.IsOrdinaryFile(state.StartDir + "/" + std::string(InfoOf(format).program));
  }
  return present;
}

std::string ArchiverInfoText(const PackState& state, const std::array<bool, kFormatCount>& enabled) {
  std::string text;
  for (const Format format : kAllFormats) {
    if (!text.empty()) text += "\r\r";
    text += InfoOf(format).name;
    // The ZIP line names ZIP.EXE although the program is pkzip.exe.
    text += enabled[IndexOf(format)] ? "-packing enabled." : ".EXE not in '" + state.StartDir + "'-directory...";
  }
  return CutText(text);
}

}  // namespace gandrola

#include "packing/availability.h"

#include <utility>

#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {

void CheckArchiverAvailability(const PackState& state, FileSystem& fs, MainWindowState& window) {
  static constexpr std::pair<Format, std::string_view> kLookedFor[] = {
      {Format::ARJ, "Arj.exe"}, {Format::ZIP, "pkzip.exe"}, {Format::RAR, "rar.exe"}};
  for (const auto& [format, fileName] : kLookedFor) {
    if (fs.IsOrdinaryFile(state.StartDir + "/" + std::string(fileName))) continue;
    window.SetEnabled(RadioButtonOf(format), false);
    window.SetEnabled(TypeMenuItemOf(format), false);
  }
}

std::string ArchiverInfoText(const PackState& state, const MainWindowState& window) {
  std::string text;
  for (const Format format : kAllFormats) {  // ARJ, RAR, ZIP
    if (!text.empty()) text += "\r\r";
    text += InfoOf(format).name;
    // The ZIP line names ZIP.EXE although the program is pkzip.exe.
    text += window.IsEnabled(RadioButtonOf(format)) ? "-packing enabled."
                                                    : ".EXE not in '" + state.StartDir + "'-directory...";
  }
  return CutText(text);
}

}  // namespace gandrola

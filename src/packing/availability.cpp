#include "packing/availability.h"

#include <utility>

#include "platform/files.h"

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

}  // namespace gandrola

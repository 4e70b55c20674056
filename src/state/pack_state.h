#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/formats.h"
#include "state/settings_keys.h"

namespace gandrola {

// An archiver found on the search path.
struct SearchPathArchiver {
  std::string path;  // empty when none was found
  // The format's translated program (Info-ZIP's zip), which gets the words of the line translated.
  bool translated = false;
};

// What start-up sets ListHeader and TempListName to; neither changes afterwards.
inline constexpr char kListHeader[] = "Gandrola-Listfile";
inline constexpr char kTempListName[] = "Tmp_tmp.tmp";

// The program-wide state, one per process. Texts hold at most 255 bytes. The settings file is
// named by StartDir alone (see SettingsPath): every read and write goes to the file at once.
struct PackState {
  std::string ListHeader;
  std::string StartDir;
  std::string TempListName;
  std::uint8_t FormatIndex = 0;
  std::string CurrentFormat;
  std::string CommentFileName;
  std::array<std::string, kFormatCount> BasicArgs;
  std::array<std::string, kFormatCount> Switches;
  std::array<std::string, kFormatCount> Compression;
  std::string QuickListFile;
  std::vector<std::string> UndoList;  // the entries of the last delete, topmost first
  bool EditComLine = false;
  bool DoCommentFile = false;
  bool ShowIndicator = false;
  bool MergeMode = false;
  std::string OptionsCompression;
  std::int32_t ChooserLastIndex = 0;  // 32 bits: a directory may hold more than 32,767 files
  // By format index: the archiver found on the search path at start-up, StartDir holding none.
  std::array<SearchPathArchiver, kFormatCount> ArchiverOnSearchPath;
};

// The path of the settings file: StartDir + "/Gandrola.ini".
inline std::string SettingsPath(const PackState& state) {
  return state.StartDir + "/" + std::string(kSettingsFileName);
}

}  // namespace gandrola

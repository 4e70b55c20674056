#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_file.h"

namespace gandrola {

// The three archive formats, in the order of their index.
enum class Format : std::uint8_t { ARJ = 0, RAR = 1, ZIP = 2 };
inline constexpr std::size_t kFormatCount = 3;
inline constexpr std::array<Format, kFormatCount> kAllFormats = {Format::ARJ, Format::RAR, Format::ZIP};

// What the program knows of each format.
struct FormatInfo {
  std::string_view name;           // CurrentFormat text
  std::string_view radioButton;    // objectName of its radio button
  std::string_view typeMenuItem;   // objectName of its Type-menu item
  std::string_view section;        // settings section as it is read
  std::string_view program;        // archiver started by the pack run
  std::string_view defaultBasic;   // the Basic line written when the settings lack one
};

inline constexpr std::array<FormatInfo, kFormatCount> kFormatInfo = {{
    {"ARJ", "ArjBtn", "asArj1", "Arj", "arj.exe", "a -e -y -v1440"},
    {"RAR", "RarBtn", "asRar1", "Rar", "rar.exe", "a -ep -y -v1440"},
    {"ZIP", "ZipBtn", "asZip1", "Zip", "pkzip.exe", "-a"},
}};

constexpr std::size_t IndexOf(Format format) { return static_cast<std::size_t>(format); }
constexpr const FormatInfo& InfoOf(Format format) { return kFormatInfo[IndexOf(format)]; }

// The compression levels, compared as exact texts.
inline constexpr std::string_view kNormal = "Normal";
inline constexpr std::string_view kFast = "Fast";
inline constexpr std::string_view kStore = "Store";
inline constexpr std::string_view kMaximum = "Maximum";

// The program-wide state, one per process. Texts hold at most 255 bytes.
struct PackState {
  std::string ListHeader;
  std::string StartDir;
  std::string TempListName;
  std::uint8_t FormatIndex = 0;
  std::string CurrentFormat;
  std::unique_ptr<TIniFile> IniFile;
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
};

}  // namespace gandrola

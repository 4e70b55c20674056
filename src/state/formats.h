#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gandrola {

// The three archive formats, in the order of their index.
enum class Format : std::uint8_t { ARJ = 0, RAR = 1, ZIP = 2 };
inline constexpr std::size_t kFormatCount = 3;
inline constexpr std::array<Format, kFormatCount> kAllFormats = {Format::ARJ, Format::RAR, Format::ZIP};

// The fixed texts of a format's parameter line; every other step of the line is the same for all.
struct LinePieces {
  std::string_view start;  // before BasicArgs
  std::string_view fast;   // the switch of each compression level; "Normal" and any other text have none
  std::string_view store;
  std::string_view maximum;
  std::string_view beforeName;
  std::string_view archiveSuffix;  // joined to the pack name: the archive's file name
  std::string_view afterArchive;
  bool takesCommentFile;
  std::string_view listPrefix;  // around TempListName
  std::string_view listSuffix;
};

// What the program knows of each format. Knowledge about formats is this data; one routine uses each column.
struct FormatInfo {
  std::string_view name;     // CurrentFormat text, and the name in the Info message
  std::string_view caption;  // its radio button's caption
  std::string_view section;  // settings section as it is read
  std::string_view program;  // the archiver in StartDir, found without regard to letter case
  // The Linux program of the same command-line language, looked for on the search path when StartDir holds no
  // archiver.
  std::string_view linuxProgram;
  // Where neither is found: a program of another command-line language on the search path, which gets the line's
  // words translated (Info-ZIP's zip for ZIP); none for the others.
  std::string_view translatedProgram;
  std::string_view defaultBasic;  // the Basic line written when the settings lack one
  LinePieces line;
};

inline constexpr std::array<FormatInfo, kFormatCount> kFormatInfo = {{
    {"ARJ",
     "Arj",
     "Arj",
     "arj.exe",
     "arj",
     "",
     "a -e -y -v1440",
     {"", "-m3 ", "-m0 ", "-jm ", "", ".arj", " ", true, "!", " "}},
    {"RAR",
     "Rar",
     "Rar",
     "rar.exe",
     "rar",
     "",
     "a -ep -y -v1440",
     {" ", "-m1 ", "-m0 ", "-m5 ", " ", ".Rar", " ", true, "@", ""}},
    {"ZIP",
     "Zip",
     "Zip",
     "pkzip.exe",
     "pkzip",
     "zip",
     "-a",
     {" ", "-ef ", "-e0 ", "-ex ", " ", ".Zip", " @", false, "", ""}},
}};

constexpr std::size_t IndexOf(Format format) { return static_cast<std::size_t>(format); }
constexpr const FormatInfo& InfoOf(Format format) { return kFormatInfo[IndexOf(format)]; }

// The compression levels, compared as exact texts.
inline constexpr std::string_view kNormal = "Normal";
inline constexpr std::string_view kFast = "Fast";
inline constexpr std::string_view kStore = "Store";
inline constexpr std::string_view kMaximum = "Maximum";

}  // namespace gandrola

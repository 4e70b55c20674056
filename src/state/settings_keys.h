#pragma once

#include <string_view>

namespace gandrola {

// A value of the settings file: its section, spelled as the program reads it, and its key.
// Sections and keys are found without regard to letter case.
struct SettingsKey {
  std::string_view section;
  std::string_view key;
};

inline constexpr std::string_view kSettingsFileName = "Gandrola.ini";

// Read with this default, a text key counts as missing and is repaired.
inline constexpr std::string_view kMissingText = "error";

inline constexpr SettingsKey kIndicatorKey{"global", "Indicator"};
inline constexpr SettingsKey kFormatKey{"global", "format"};
inline constexpr SettingsKey kQuickLoadKey{"global", "quickload"};
inline constexpr SettingsKey kEditComLineKey{"global", "EditComLine"};
inline constexpr SettingsKey kDoCommentFileKey{"CommentFile", "DoCommentFile"};
inline constexpr SettingsKey kCommentFileKey{"CommentFile", "CommentFile"};

// The options dialog writes the indicator flag under this spelling of its section; the file
// finds it as "global" all the same.
inline constexpr SettingsKey kIndicatorWrittenKey{"Global", "Indicator"};

// The per-format keys, in each format's own section (FormatInfo::section).
inline constexpr std::string_view kSwitchesKey = "Switches";
inline constexpr std::string_view kBasicKey = "Basic";
inline constexpr std::string_view kCompressionKey = "Compression";

}  // namespace gandrola

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/settings_keys.h"

namespace gandrola {

class FileSystem;

// One key of the file.
struct IniKey {
  std::string_view section;
  std::string_view key;
};

// One key to be written and its value.
struct IniText {
  std::string_view section;
  std::string_view key;
  std::string_view value;
};

// The settings file in the profile (INI) layout. Holds only its path: every read and every write
// goes to the file at that moment. Section and key names match without regard to letter case;
// a write changes only the line it writes (or adds the key or section) and replaces the file
// atomically, leaving every other line byte for byte as it was.
class TIniFile {
 public:
  TIniFile(FileSystem& fs, std::string path);

  const std::string& Path() const { return path_; }

  // The stored value (at most 255 bytes; blanks around it and one pair of enclosing quotes are
  // no part of it), or defaultText when the key, its section or the file is absent or
  // unreadable. Reading never fails.
  std::string ReadText(std::string_view section, std::string_view key, std::string_view defaultText) const;
  // The values of several keys as ReadText gives them, from one reading of the file and one walk
  // over it (a start reads every setting at once); nullopt where a key is absent.
  std::vector<std::optional<std::string>> ReadValues(std::span<const IniKey> keys) const;
  // Stores value (its first 255 bytes) under the key, creating key, section and file as needed;
  // quoted where that is needed for it to read back exactly. Throws SettingsWriteError when the
  // file cannot be written, for a value holding a line break, which no line can hold, and for a
  // section or key that would not read back as itself (a line break, "]" in a section; "=" in a
  // key, or one starting with ";" or "["; blanks at either end; an empty key).
  void WriteText(std::string_view section, std::string_view key, std::string_view value);
  // The texts written in their order as by WriteText, in one replacing of the file: all of them
  // land or none does, and the disk is waited for once, not once per key.
  void WriteTexts(std::span<const IniText> texts);

  // A whole number (decimal, "$" or "0x" hex): non-zero is true; anything else gives defaultFlag.
  bool ReadFlag(std::string_view section, std::string_view key, bool defaultFlag) const;

  std::string ReadText(SettingsKey key, std::string_view defaultText) const {
    return ReadText(key.section, key.key, defaultText);
  }
  void WriteText(SettingsKey key, std::string_view value) { WriteText(key.section, key.key, value); }
  bool ReadFlag(SettingsKey key, bool defaultFlag) const { return ReadFlag(key.section, key.key, defaultFlag); }

 private:
  FileSystem& fs_;
  std::string path_;
};

// The text a flag is stored as: "1" or "0".
std::string_view FlagText(bool flag);

// The flag a stored value stands for, or nullopt when it is no whole number.
std::optional<bool> ParseFlag(std::string_view value);

}  // namespace gandrola

#include "settings/ini_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/text.h"

namespace gandrola {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) { return LowerAZ(a) == LowerAZ(b); }

// One line of the file as it stands on disk: where it starts, its text and its line end.
struct RawLine {
  std::size_t offset = 0;
  std::string_view text;  // without the line end
  std::string_view end;   // "\r\n", "\n", "\r" or empty for a last line without one
  std::size_t Next() const { return offset + text.size() + end.size(); }
};

// The line of bytes that starts at offset into line; false at the end of bytes. Lines are taken one
// at a time, so that a file of a million line ends costs no more than its bytes.
bool RawLineAt(std::string_view bytes, std::size_t offset, RawLine& line) {
  if (offset >= bytes.size()) return false;
  const auto stop = std::min(bytes.find_first_of("\r\n", offset), bytes.size());
  std::size_t next = stop;
  if (stop < bytes.size()) next += bytes[stop] == '\r' && stop + 1 < bytes.size() && bytes[stop + 1] == '\n' ? 2 : 1;
  line = {offset, bytes.substr(offset, stop - offset), bytes.substr(stop, next - stop)};
  return true;
}

std::optional<std::string_view> SectionName(std::string_view line) {
  const auto trimmed = Trim(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  const auto close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool IsQuoted(std::string_view value) {
  return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// A value as it stands after "=": one pair of enclosing quotes is no part of it, as with the
// profile functions of the old platform.
std::string_view Unquoted(std::string_view stored) {
  return IsQuoted(stored) ? stored.substr(1, stored.size() - 2) : stored;
}

// text between open and close. Appended piece by piece: GCC 12 at -O3 warns of a false overlap in
// "x" + std::string(...) (-Wrestrict).
std::string Enclosed(char open, std::string_view text, char close) {
  std::string enclosed;
  enclosed.reserve(text.size() + 2);
  enclosed += open;
  enclosed += text;
  enclosed += close;
  return enclosed;
}

// A value as it is written: quoted where reading would otherwise trim its blanks or take its
// own enclosing quotes away, so that it reads back exactly.
std::string Stored(std::string_view value) {
  const bool blankAtEnd = !value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                                             kBlanks.find(value.back()) != std::string_view::npos);
  if (!blankAtEnd && !IsQuoted(value)) return std::string(value);
  return Enclosed('"', value, '"');
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyValue> KeyValueOf(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const auto key = Trim(line.substr(0, equals));
  if (key.empty() || key.front() == ';') return std::nullopt;
  return KeyValue{key, Trim(line.substr(equals + 1))};
}

// Where a key stands in the file: the first line that holds it in a section of that name, and the
// last non-blank line of the first section of that name (where a new key goes).
struct KeyPlace {
  std::optional<RawLine> keyLine;
  std::optional<RawLine> sectionEnd;
};

KeyPlace FindKey(std::string_view bytes, std::string_view section, std::string_view key) {
  KeyPlace place;
  bool inSection = false;
  bool inFirstSection = false;
  RawLine line;
  for (std::size_t offset = 0; RawLineAt(bytes, offset, line); offset = line.Next()) {
    if (const auto name = SectionName(line.text)) {
      inSection = SameName(*name, section);
      inFirstSection = inSection && !place.sectionEnd;
      if (inFirstSection) place.sectionEnd = line;
      continue;
    }
    if (!inSection) continue;
    if (inFirstSection && !Trim(line.text).empty()) place.sectionEnd = line;
    if (const auto pair = KeyValueOf(line.text); pair && SameName(pair->key, key)) {
      place.keyLine = line;
      return place;
    }
  }
  return place;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Whether "[" + section + "]" reads back as that section.
bool ReadsBackAsSection(std::string_view section) {
  return !HoldsLineBreak(section) && section.find(']') == std::string_view::npos && Trim(section) == section;
}

// Whether key + "=" reads back as that key, and not as a comment or a section.
bool ReadsBackAsKey(std::string_view key) {
  return !key.empty() && !HoldsLineBreak(key) && key.find('=') == std::string_view::npos && Trim(key) == key &&
         key.front() != ';' && key.front() != '[';
}

// content with text's key set to its value: only that line changes, or the key (and its section)
// is added; every other line stays byte for byte.
std::string WithText(std::string_view content, const IniText& text) {
  const std::string_view body = WithoutByteOrderMark(content);
  const std::size_t bodyStart = content.size() - body.size();  // a byte-order mark stays
  const auto place = FindKey(body, text.section, text.key);
  const std::string newLine = std::string(text.key) + "=" + Stored(CutText(text.value)) + std::string(kCrLf);

  std::string out;
  out.reserve(content.size() + newLine.size() + text.section.size() + 8);
  if (place.keyLine) {
    out.append(content.substr(0, bodyStart + place.keyLine->offset));
    out.append(newLine);
    out.append(content.substr(bodyStart + place.keyLine->Next()));
    return out;
  }
  out.append(content);
  // A last line without line end gets one, now that something follows it.
  const bool lastLineOpen = !body.empty() && body.back() != '\r' && body.back() != '\n';
  if (lastLineOpen) out.append(kCrLf);
  if (place.sectionEnd) {
    const std::size_t at = place.sectionEnd->end.empty() ? out.size() : bodyStart + place.sectionEnd->Next();
    out.insert(at, newLine);
  } else {
    out.append("[").append(text.section).append("]").append(kCrLf).append(newLine);
  }
  return out;
}

}  // namespace

TIniFile::TIniFile(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}

std::string TIniFile::ReadText(std::string_view section, std::string_view key, std::string_view defaultText) const {
  std::string content;
  try {
    content = fs_.ReadFile(path_);
  } catch (const IoError&) {
    return std::string(defaultText);  // an absent or unreadable file yields the defaults
  }
  const auto place = FindKey(WithoutByteOrderMark(content), section, key);
  if (!place.keyLine) return std::string(defaultText);
  return CutText(Unquoted(KeyValueOf(place.keyLine->text)->value));
}

void TIniFile::WriteText(std::string_view section, std::string_view key, std::string_view value) {
  const IniText text{section, key, value};
  WriteTexts({&text, 1});
}

void TIniFile::WriteTexts(std::span<const IniText> texts) {
  // A line break would end the line early and add one of its own to the file; a name that reads
  // back as another name, or as no name, would add a line at every write.
  for (const IniText& text : texts) {
    if (HoldsLineBreak(text.value) || !ReadsBackAsSection(text.section) || !ReadsBackAsKey(text.key)) {
      throw SettingsWriteError(path_);
    }
  }
  std::string content;
  try {
    content = fs_.ReadFile(path_);
  } catch (const IoError& error) {
    // Only a missing file is created afresh; one that exists but cannot be read is never clobbered.
    if (error.Code() != 2) throw SettingsWriteError(path_);
  }
  for (const IniText& text : texts) content = WithText(content, text);
  try {
    fs_.ReplaceFile(path_, content);
  } catch (const IoError&) {
    throw SettingsWriteError(path_);
  }
}

bool TIniFile::ReadFlag(std::string_view section, std::string_view key, bool defaultFlag) const {
  return ParseFlag(ReadText(section, key, "")).value_or(defaultFlag);
}

std::string_view FlagText(bool flag) { return flag ? "1" : "0"; }

std::optional<bool> ParseFlag(std::string_view value) {
  bool negative = false;
  if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  int base = 10;
  if (!value.empty() && value.front() == '$') {
    base = 16;
    value.remove_prefix(1);
  } else if (value.size() > 1 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    base = 16;
    value.remove_prefix(2);
  }
  if (value.empty()) return std::nullopt;
  // A 32-bit whole number: decimal within its signed range, hexadecimal up to eight digits.
  const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  std::uint64_t number = 0;
  for (const char c : value) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) return std::nullopt;
    number = number * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (number > limit) return std::nullopt;
  }
  return number != 0;
}

}  // namespace gandrola

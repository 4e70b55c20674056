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

// Where each of several keys stands, found in one walk over the file's lines.
std::vector<KeyPlace> FindKeys(std::string_view bytes, std::span<const IniKey> keys) {
  std::vector<std::string> sections, names;
  for (const IniKey& key : keys) {
    sections.push_back(LowerAZ(key.section));
    names.push_back(LowerAZ(key.key));
  }
  std::vector<KeyPlace> places(keys.size());
  std::vector<bool> inSection(keys.size()), inFirstSection(keys.size());
  std::size_t found = 0;
  RawLine line;
  for (std::size_t offset = 0; found < keys.size() && RawLineAt(bytes, offset, line); offset = line.Next()) {
    if (const auto name = SectionName(line.text)) {
      const std::string lowered = LowerAZ(*name);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        inSection[i] = lowered == sections[i];
        inFirstSection[i] = inSection[i] && !places[i].sectionEnd;
        if (inFirstSection[i]) places[i].sectionEnd = line;
      }
      continue;
    }
    if (std::find(inSection.begin(), inSection.end(), true) == inSection.end()) continue;
    const bool blank = Trim(line.text).empty();
    const auto pair = KeyValueOf(line.text);
    const std::string lowered = pair ? LowerAZ(pair->key) : std::string();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!inSection[i] || places[i].keyLine) continue;
      if (inFirstSection[i] && !blank) places[i].sectionEnd = line;
      if (pair && lowered == names[i]) {
        places[i].keyLine = line;
        ++found;
      }
    }
  }
  return places;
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

// content with each text's key set to its value, as if the texts were written one after the other: only
// those lines change, or the keys (and their sections) are added; every other line stays byte for byte.
// One walk over the file whatever the number of texts.
std::string WithTexts(std::string_view content, std::span<const IniText> texts) {
  // A key written twice keeps its first place and takes its last spelling and value.
  std::vector<IniText> distinct;
  for (const IniText& text : texts) {
    const auto same = std::find_if(distinct.begin(), distinct.end(), [&](const IniText& earlier) {
      return SameName(earlier.section, text.section) && SameName(earlier.key, text.key);
    });
    if (same == distinct.end()) {
      distinct.push_back(text);
    } else {
      *same = {same->section, text.key, text.value};
    }
  }
  const std::string_view body = WithoutByteOrderMark(content);
  const std::size_t bodyStart = content.size() - body.size();  // a byte-order mark stays
  std::vector<IniKey> keys;
  for (const IniText& text : distinct) keys.push_back({text.section, text.key});
  const std::vector<KeyPlace> places = FindKeys(body, keys);

  const auto lineOf = [](const IniText& text) {
    std::string line(text.key);
    line += '=';
    line += Stored(CutText(text.value));
    line += kCrLf;
    return line;
  };
  // What replaces a line, and what follows a line, by the line's offset; new sections go at the end.
  std::vector<std::pair<std::size_t, std::string>> replacing, following;
  std::vector<std::pair<std::string_view, std::string>> newSections;
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    const IniText& text = distinct[i];
    if (places[i].keyLine) {
      replacing.emplace_back(places[i].keyLine->offset, lineOf(text));
    } else if (places[i].sectionEnd) {
      following.emplace_back(places[i].sectionEnd->offset, lineOf(text));
    } else {
      const auto section = std::find_if(newSections.begin(), newSections.end(),
                                        [&](const auto& added) { return SameName(added.first, text.section); });
      if (section == newSections.end()) {
        newSections.emplace_back(text.section, Enclosed('[', text.section, ']') + std::string(kCrLf) + lineOf(text));
      } else {
        section->second += lineOf(text);
      }
    }
  }
  // A last line without line end gets one once anything is added after it.
  const bool adding = !following.empty() || !newSections.empty();

  std::string out(content.substr(0, bodyStart));
  out.reserve(content.size() + 64 * distinct.size());
  RawLine line;
  for (std::size_t offset = 0; RawLineAt(body, offset, line); offset = line.Next()) {
    const auto replaced = std::find_if(replacing.begin(), replacing.end(),
                                       [&](const auto& r) { return r.first == line.offset; });
    if (replaced != replacing.end()) {
      out += replaced->second;
    } else {
      out += line.text;
      out += line.end.empty() && adding ? kCrLf : line.end;
    }
    for (const auto& [at, added] : following) {
      if (at == line.offset) out += added;
    }
  }
  for (const auto& section : newSections) out += section.second;
  return out;
}

}  // namespace

TIniFile::TIniFile(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}

std::string TIniFile::ReadText(std::string_view section, std::string_view key, std::string_view defaultText) const {
  const IniKey wanted{section, key};
  return ReadValues({&wanted, 1}).front().value_or(std::string(defaultText));
}

std::vector<std::optional<std::string>> TIniFile::ReadValues(std::span<const IniKey> keys) const {
  std::vector<std::optional<std::string>> values(keys.size());
  std::string content;
  try {
    content = fs_.ReadFile(path_);
  } catch (const IoError&) {
    return values;  // an absent or unreadable file yields the defaults
  }
  const std::vector<KeyPlace> places = FindKeys(WithoutByteOrderMark(content), keys);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (places[i].keyLine) values[i] = CutText(Unquoted(KeyValueOf(places[i].keyLine->text)->value));
  }
  return values;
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
  content = WithTexts(content, texts);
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

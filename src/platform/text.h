#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Texts are byte strings (UTF-8 as Linux file names come); only the Qt layer converts them.
namespace gandrola {

// Every text value the program keeps holds at most this many bytes.
inline constexpr std::size_t kShortTextBytes = 255;

// The first maxBytes bytes of s, backed off to the previous UTF-8 character boundary so that
// no character is split. The one place where texts are cut.
std::string CutText(std::string_view s, std::size_t maxBytes = kShortTextBytes);

// "longer than 255 bytes": how every refusal of a text that a cut would change says why.
std::string LongerThanShortText();

// A to Z turned into a to z; every other byte unchanged.
std::string LowerAZ(std::string_view s);

// What follows the last "/", "\" or ":" of a path.
std::string_view NamePart(std::string_view path);

// Unicode upper-casing of a UTF-8 text; bytes that are not valid UTF-8 stay as they are.
std::string UnicodeUpper(std::string_view s);

// The text with letter case folded away (Unicode simple case folding): two texts equal without
// regard to case fold to the same text.
std::string FoldCase(std::string_view s);

// Appends the UTF-8 bytes of a character.
void AppendUtf8(std::string& out, char32_t code);

// Whether two UTF-8 texts are equal without regard to letter case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether s is valid UTF-8 throughout: only such a text passes through the Qt layer unchanged.
bool IsValidUtf8(std::string_view s);

// The text for showing: valid UTF-8 as it is, every other byte as "\xNN", so that a name that
// is not UTF-8 shows which bytes it holds instead of replacement characters.
std::string ShowingInvalidBytes(std::string_view s);

// Hashes texts so that a table of strings is searched with a string_view, making no string of it.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace gandrola

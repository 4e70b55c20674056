/*
 * UTF-8 helpers over byte strings. DecodeAt decodes one sequence strictly, rejecting overlong
 * forms, surrogates and codes past U+10FFFF, and it is the one check behind MapChars, IsValidUtf8,
 * ShowingInvalidBytes and CutText. Case mapping runs MapChars with Upper or Fold. These handle
 * ASCII themselves and pass other characters to towupper_l or towlower_l in a C.UTF-8 locale that
 * is created once. Invalid bytes are copied unchanged, and AppendUtf8 re-encodes each mapped code
 * point.
 */
#include "platform/text.h"

#include <locale.h>

#include <cwctype>
#include <optional>

namespace gandrola {
namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The C.UTF-8 locale carries the full Unicode case tables whatever locale the process runs in.
locale_t Utf8Locale() {
  // A function-local static is initialized once, on first use, even with several threads calling.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

struct DecodedChar {
  char32_t code;
  std::size_t length;
};

// One UTF-8 sequence at s[pos]; nullopt for a byte that does not start a valid sequence.
std::optional<DecodedChar> DecodeAt(std::string_view s, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return DecodedChar{lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of s counts as invalid instead of reading past the end.
  if (pos + length > s.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if (!IsContinuationByte(c)) return std::nullopt;
    // Example: C3 A9 gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    code = (code << 6) | (c & 0x3F);
  }
  // Indexed by length: the smallest code that needs that many bytes. Anything smaller is an
  // overlong form; C0 80 decodes to 0, which is below 0x80, and is rejected.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return DecodedChar{code, length};
}

// Applies a per-character mapping to every valid UTF-8 character; invalid bytes pass unchanged.
template <typename Map>
std::string MapChars(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    if (const auto decoded = DecodeAt(s, pos)) {
      // A mapped character may need a different number of bytes than the original, so out can
      // outgrow its reservation.
      AppendUtf8(out, map(decoded->code));
      pos += decoded->length;
    } else {
      out += s[pos++];
    }
  }
  return out;
}

// Plain ASCII, most of every path, needs no table.
char32_t Upper(char32_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
  return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), Utf8Locale()));
}
char32_t Fold(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  // Lowering the upper form makes characters fold together even when their lower forms differ.
  // Final sigma U+03C2 goes through U+03A3 to U+03C3, the same as plain sigma.
  return static_cast<char32_t>(towlower_l(static_cast<wint_t>(Upper(c)), Utf8Locale()));
}

}  // namespace

// Chooses the byte count by range. Example: U+20AC gives 0xE0 | 2 = E2, then 0x80 | 0x02 = 82,
// then 0x80 | 0x2C = AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string CutText(std::string_view s, std::size_t maxBytes) {
  if (s.size() <= maxBytes) return std::string(s);
  std::size_t cut = maxBytes;
  // Find the lead byte of the character that straddles the cut, if one does.
  std::size_t lead = cut;
  // s[cut] exists because s is longer than maxBytes. At most three continuation bytes are stepped
  // over, as many as follow a four-byte lead.
  for (int steps = 0; steps < 3 && lead > 0 && IsContinuationByte(static_cast<unsigned char>(s[lead])); ++steps) {
    --lead;
  }
  if (lead != cut) {
    const auto decoded = DecodeAt(s, lead);
    // Example: 61 C3 A9 with maxBytes 2. s[2] is a continuation byte, so lead is 1; the sequence
    // decodes to length 2, and 1 + 2 > 2 moves cut to 1, giving "a". Invalid bytes leave the cut
    // where it was.
    if (decoded && lead + decoded->length > cut) cut = lead;
  }
  return std::string(s.substr(0, cut));
}

std::string LowerAZ(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view NamePart(std::string_view path) {
  const auto pos = path.find_last_of("/\\:");
  // A trailing separator gives an empty name.
  return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

std::string UnicodeUpper(std::string_view s) { return MapChars(s, Upper); }

std::string FoldCase(std::string_view s) { return MapChars(s, Fold); }

// Identical texts skip making two folded copies.
bool EqualIgnoringCase(std::string_view a, std::string_view b) { return a == b || FoldCase(a) == FoldCase(b); }

bool IsValidUtf8(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) {
      ++pos;
      continue;
    }
    const auto decoded = DecodeAt(s, pos);
    if (!decoded) return false;
    pos += decoded->length;
  }
  return true;
}

std::string ShowingInvalidBytes(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    if (const auto decoded = DecodeAt(s, pos)) {
      // A valid sequence is copied as its original bytes.
      out.append(s.substr(pos, decoded->length));
      pos += decoded->length;
    } else {
      const auto byte = static_cast<unsigned char>(s[pos++]);
      out += "\\x";
      // Example: byte 0xFF comes out as the four characters \xFF.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// Built from kShortTextBytes, so the message follows the constant.
std::string LongerThanShortText() { return "longer than " + std::to_string(kShortTextBytes) + " bytes"; }

}  // namespace gandrola

#include "chooser/file_list.h"

#include <fnmatch.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value's digits of the run of digits at pos (leading zeros dropped), and where the run ends.
std::pair<std::string_view, std::size_t> DigitRun(std::string_view s, std::size_t pos) {
  std::size_t end = pos;
  while (end < s.size() && IsDigit(s[end])) ++end;
  while (pos + 1 < end && s[pos] == '0') ++pos;
  return {s.substr(pos, end - pos), end};
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Compares two texts without regard to the case of A to Z, runs of digits by their value; negative,
// zero or positive. Of a folded text, it compares the folded bytes.
int NaturalCompare(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const auto [aDigits, aEnd] = DigitRun(a, i);
      const auto [bDigits, bEnd] = DigitRun(b, j);
      if (aDigits.size() != bDigits.size()) return aDigits.size() < bDigits.size() ? -1 : 1;
      if (const int order = aDigits.compare(bDigits); order != 0) return order;
      i = aEnd;
      j = bEnd;
      continue;
    }
    const char x = LowerAscii(a[i]);
    const char y = LowerAscii(b[j]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
    ++i;
    ++j;
  }
  return (i < a.size()) - (j < b.size());
}

// A text whose bytes sort as NaturalCompare orders folded texts: A to Z lowered, and each run of
// digits as "0", the count of its digits without the leading zeros, and those digits. A run meets
// any other byte as its first digit would (no other byte lies between "0" and "9"), and of two runs
// the one with fewer digits comes first.
void MakeSortKey(std::string_view folded, std::string& key) {
  key.clear();
  for (std::size_t i = 0; i < folded.size();) {
    if (!IsDigit(folded[i])) {
      key += LowerAscii(folded[i++]);
      continue;
    }
    const auto [digits, end] = DigitRun(folded, i);
    key += '0';
    key += static_cast<char>(digits.size());  // at most 255: a name is no longer
    key += digits;
    i = end;
  }
}

// Names of equal folded case keep a fixed order by their bytes.
bool KeyedBefore(std::string_view aKey, std::string_view a, std::string_view bKey, std::string_view b) {
  const int order = NaturalCompare(aKey, bKey);
  return order != 0 ? order < 0 : a < b;
}

// A name's place in the unsorted names, with the first bytes of its sort key held in place: most
// names differ within them, and the sort then compares them without looking further.
struct KeyStart {
  static constexpr std::size_t kBytes = 32;

  std::array<char, kBytes> bytes;
  std::uint8_t length;  // of the key's bytes held
  std::uint32_t whole;  // 1 + the place of the whole key among the longer keys; 0 when it is held whole
  std::uint32_t index;
};

// The names, each keyed once; the names themselves only move.
std::vector<std::string> InChooserOrder(std::vector<std::string> names) {
  std::vector<KeyStart> keys(names.size());
  std::vector<std::string> longer;  // the whole keys that go beyond what a KeyStart holds
  std::string key;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    MakeSortKey(IsAscii(name) ? std::string_view(name) : std::string_view(FoldCase(name)), key);
    KeyStart& start = keys[i];
    start.length = static_cast<std::uint8_t>(std::min(key.size(), KeyStart::kBytes));
    std::copy_n(key.begin(), start.length, start.bytes.begin());
    start.whole = 0;
    if (key.size() > KeyStart::kBytes) {
      longer.push_back(key);
      start.whole = static_cast<std::uint32_t>(longer.size());
    }
    start.index = static_cast<std::uint32_t>(i);
  }
  std::sort(keys.begin(), keys.end(), [&names, &longer](const KeyStart& a, const KeyStart& b) {
    if (const int order = std::memcmp(a.bytes.data(), b.bytes.data(), std::min(a.length, b.length)); order != 0) {
      return order < 0;
    }
    if (a.length != b.length) return a.length < b.length;  // the whole of the shorter key starts the other
    if (a.whole != 0 && b.whole != 0) {
      if (const int order = longer[a.whole - 1].compare(longer[b.whole - 1]); order != 0) return order < 0;
    } else if (a.whole != b.whole) {
      return b.whole != 0;
    }
    return names[a.index] < names[b.index];  // equal keys, by the names' bytes
  });
  std::vector<std::string> ordered;
  ordered.reserve(names.size());
  for (const KeyStart& start : keys) ordered.push_back(std::move(names[start.index]));
  return ordered;
}

// "*" and "?" matched against an ASCII name, A to Z as a to z: what fnmatch does with such a name,
// without the conversion to wide characters it makes in a UTF-8 locale for every name.
bool MatchesAscii(std::string_view pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::string_view::npos;  // the last "*" seen, and where its match ends so far
  std::size_t starEnd = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starEnd = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;  // the "*" takes one byte more
      n = ++starEnd;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// A filter's patterns, each looked at once for the whole directory.
class Patterns {
 public:
  explicit Patterns(const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
      // Brackets and escapes, and letters beyond ASCII, are fnmatch's to match.
      const bool plain = IsAscii(pattern) && pattern.find_first_of("[\\") == std::string::npos;
      // "*.mod" and its like: an ending, no other wildcard.
      const bool ending = plain && pattern.starts_with('*') && pattern.find_first_of("*?", 1) == std::string::npos;
      std::string lowered = pattern;
      std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
      patterns_.push_back({pattern, std::move(lowered), plain, ending});
    }
  }

  bool MatchAny(const std::string& name) const {
    const bool ascii = IsAscii(name);
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const Pattern& pattern) {
      if (!ascii || !pattern.plain) return fnmatch(pattern.text.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
      if (!pattern.ending) return MatchesAscii(pattern.text, name);
      const std::string_view ending = std::string_view(pattern.lowered).substr(1);
      return name.size() >= ending.size() &&
             std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                        [](char p, char n) { return p == LowerAscii(n); });
    });
  }

 private:
  struct Pattern {
    std::string text;
    std::string lowered;  // A to Z as a to z
    bool plain;           // ASCII, "*" and "?" its only special characters
    bool ending;          // plain, a "*" and then no wildcard
  };
  std::vector<Pattern> patterns_;
};

}  // namespace

std::vector<std::string> ListChooserFiles(FileSystem& fs, const std::string& directory,
                                          const std::vector<std::string>& patterns) {
  std::vector<std::string> names = fs.OrdinaryFileNames(directory);
  const Patterns taken(patterns);
  std::erase_if(names, [&taken](const std::string& name) { return !taken.MatchAny(name); });
  return InChooserOrder(std::move(names));
}

std::vector<std::string> ListChooserDirectories(FileSystem& fs, const std::string& directory) {
  return InChooserOrder(fs.SubdirectoryNames(directory));
}

bool ComesBefore(std::string_view name, std::string_view other) {
  return KeyedBefore(FoldCase(name), name, FoldCase(other), other);
}

bool IsWithin(std::string_view path, std::string_view directory) {
  if (directory == "/") return path.starts_with('/');
  return path == directory ||
         (path.starts_with(directory) && path.size() > directory.size() && path[directory.size()] == '/');
}

std::vector<std::string> OrderVolumes(std::vector<std::string> mountPoints) {
  std::erase(mountPoints, "/");
  std::sort(mountPoints.begin(), mountPoints.end());
  mountPoints.erase(std::unique(mountPoints.begin(), mountPoints.end()), mountPoints.end());
  mountPoints.insert(mountPoints.begin(), "/");
  return mountPoints;
}

std::size_t VolumeIndexOf(std::string_view path, const std::vector<std::string>& volumes) {
  std::size_t best = 0;
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    if (IsWithin(path, volumes[i]) && volumes[i].size() > volumes[best].size()) best = i;
  }
  return best;
}

}  // namespace gandrola

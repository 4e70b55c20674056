#include "chooser/file_list.h"

#include <fnmatch.h>

#include <algorithm>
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

// Compares two texts, runs of digits by their value; negative, zero or positive.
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
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    ++i;
    ++j;
  }
  return (i < a.size()) - (j < b.size());
}

// Names of equal folded case keep a fixed order by their bytes.
bool KeyedBefore(const std::pair<std::string, std::string>& a, const std::pair<std::string, std::string>& b) {
  const int order = NaturalCompare(a.first, b.first);
  return order != 0 ? order < 0 : a.second < b.second;
}

bool MatchesAny(const std::string& name, const std::vector<std::string>& patterns) {
  return std::any_of(patterns.begin(), patterns.end(), [&name](const std::string& pattern) {
    return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
  });
}

}  // namespace

std::vector<std::string> ListChooserFiles(FileSystem& fs, const std::string& directory,
                                          const std::vector<std::string>& patterns) {
  // Each name is folded once, not at every comparison of the sort.
  std::vector<std::pair<std::string, std::string>> keyed;
  for (std::string& name : fs.OrdinaryFileNames(directory)) {
    if (MatchesAny(name, patterns)) keyed.emplace_back(FoldCase(name), std::move(name));
  }
  std::sort(keyed.begin(), keyed.end(), KeyedBefore);
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& [key, name] : keyed) names.push_back(std::move(name));
  return names;
}

bool ComesBefore(std::string_view name, std::string_view other) {
  return KeyedBefore({FoldCase(name), std::string(name)}, {FoldCase(other), std::string(other)});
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

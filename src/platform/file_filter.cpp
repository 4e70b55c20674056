/*
 * Splits a filter text on "|" into description and pattern-list pairs, then each pattern list on
 * ";".
 */
#include "platform/file_filter.h"

namespace gandrola {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const auto end = text.find(separator, start);
    // The piece after the last separator is always added, so "" gives one empty part and "a|"
    // gives two.
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::vector<FileFilter> ParseFilterText(std::string_view text) {
  const std::vector<std::string> parts = Split(text, '|');
  std::vector<FileFilter> filters;
  // A trailing description with no pattern list after it is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter filter{parts[i], {}};
    for (const std::string& pattern : Split(parts[i + 1], ';')) {
      filter.patterns.push_back(pattern == "*.*" ? std::string("*") : pattern);
    }
    filters.push_back(std::move(filter));
  }
  return filters;
}

}  // namespace gandrola

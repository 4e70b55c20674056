#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gandrola {

// One filter of a file list or file dialog: a file is listed when its name matches any pattern.
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;

  bool operator==(const FileFilter&) const = default;
};

// The filters of a filter text, in order: descriptions and ";"-separated pattern lists alternate,
// separated by "|". The pattern "*.*" becomes "*": it stands for every file, also one whose name
// has no extension.
std::vector<FileFilter> ParseFilterText(std::string_view text);

}  // namespace gandrola

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace gandrola {

// The names of a directory, found without regard to letter case.
class NameIndex {
 public:
  explicit NameIndex(std::vector<std::string> names);
  // The folded index points into the names: a copy would point into the original's.
  NameIndex(const NameIndex&) = delete;
  NameIndex& operator=(const NameIndex&) = delete;
  NameIndex(NameIndex&&) = default;
  NameIndex& operator=(NameIndex&&) = default;

  // The name spelled exactly as name, else the name equal to it without regard to case (of several,
  // the first in byte order).
  std::optional<std::string> Find(std::string_view name) const;

 private:
  std::unordered_set<std::string, TextHash, std::equal_to<>> exact_;
  std::unordered_map<std::string, std::string_view> byFoldedName_;  // into exact_, whose elements stay put
};

// Looks up many paths for one command, as FileSystem::Resolve and IsOrdinaryFile do, sharing the
// work of each directory: it is resolved once and, at the first name in it not spelled as on disk
// (entries are stored lower-cased), listed once for its names and once for which of them are ordinary
// files, rather than asked once per name, which grows with the square of a large directory.
// Directories are taken as they stood when first used.
class PathLookup {
 public:
  explicit PathLookup(FileSystem& fs) : fs_(fs) {}

  std::optional<std::string> Resolve(const std::string& path);
  bool IsOrdinaryFile(const std::string& path);

 private:
  struct Directory {
    std::optional<std::string> path;  // as on disk
    std::optional<NameIndex> names;   // listed at the first name not spelled as on disk
    // The ordinary files among the names, listed when IsOrdinaryFile first needs them.
    std::optional<std::unordered_set<std::string, TextHash, std::equal_to<>>> ordinaryFiles;
  };
  // The directory that holds path, or nullptr where path has no directory part of its own (a bare
  // name, a name at the root, a path ending in "/"): the file system resolves such paths itself.
  Directory* DirectoryOf(std::string_view path);

  FileSystem& fs_;
  std::unordered_map<std::string, Directory, TextHash, std::equal_to<>> directories_;
};

}  // namespace gandrola

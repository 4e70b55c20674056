/*
 * File system held in memory. files maps absolute paths to contents; directories lists explicit
 * ones, and a directory also exists whenever some file lies under it. Full makes a path absolute
 * against current_, and Resolve tries the exact path before walking each part case-insensitively.
 * Every write goes through Write, which records the path before any refusal.
 */
#pragma once

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"

namespace gandrola::testing {

// Files and directories held in memory, for logic that needs some file system and not the
// disk. A directory exists when it is listed in directories or holds a file. Names are found as
// on disk: exactly first, then each part without regard to letter case. Writes may be refused.
class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;  // by full path
  std::set<std::string> directories;         // empty ones too
  std::map<std::string, std::string> searchPath;  // program name -> its path
  int refuseWritesWithCode = 0;              // an I/O error code, or 0 to let writes through
  std::vector<std::string> writes;           // every write asked for, refused ones included

  std::string CurrentDirectory() override { return current_; }
  void ChangeDirectory(const std::string& path) override {
    const auto resolved = Resolve(path);
    if (!resolved || !IsDirectory(*resolved)) throw IoError::FromErrno(ENOENT, IoOperation::ChangeDirectory);
    current_ = *resolved;
  }
  bool Exists(const std::string& path) override {
    // The path is first tried verbatim, then made absolute as a file or as a directory.
    return files.count(path) != 0 || IsDirectory(Full(path)) || files.count(Full(path)) != 0;
  }
  std::vector<std::string> DirectoryNames(const std::string& directory) override {
    const std::string prefix = Full(directory) == "/" ? "/" : Full(directory) + "/";
    std::set<std::string> names;
    auto take = [&](const auto& paths, auto pathOf) {
      // Map keys are sorted, so entries under prefix are contiguous from upper_bound. For prefix
      // "/opt/", the path "/opt/gandrola/Gandrola.ini" yields the child "gandrola".
      for (auto it = paths.upper_bound(prefix); it != paths.end() && pathOf(*it).starts_with(prefix); ++it) {
        const std::string& path = pathOf(*it);
        names.insert(path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size()));
      }
    };
    take(files, [](const auto& file) -> const std::string& { return file.first; });
    take(directories, [](const std::string& path) -> const std::string& { return path; });
    return {names.begin(), names.end()};
  }
  std::optional<std::string> Resolve(const std::string& path) override {
    // An exact hit is returned without any case matching.
    if (Exists(path)) return files.count(path) != 0 ? path : Full(path);
    const std::string full = Full(path);
    std::string resolved;
    // start = 1 skips the leading "/"; "/OPT/Gandrola.INI" walks "OPT" then "Gandrola.INI", taking
    // the first byte-order match of each.
    for (std::size_t start = 1; start <= full.size();) {
      const std::size_t end = std::min(full.find('/', start), full.size());
      const std::string part = full.substr(start, end - start);
      const std::string directory = resolved.empty() ? "/" : resolved;
      const auto names = DirectoryNames(directory);  // in byte order
      const auto found = std::ranges::find_if(names, [&](const std::string& n) { return EqualIgnoringCase(n, part); });
      // A part with no match in any letter case leaves the whole path unresolved.
      if (found == names.end()) return std::nullopt;
      resolved += "/" + *found;
      start = end + 1;
    }
    return resolved.empty() ? "/" : resolved;
  }
  bool IsOrdinaryFile(const std::string& path) override {
    const auto resolved = Resolve(path);
    // A name starting with "." never counts as ordinary, even when it is a stored file.
    return resolved && files.count(*resolved) != 0 && !NamePart(*resolved).starts_with('.');
  }
  std::vector<std::string> OrdinaryFileNames(const std::string& directory) override {
    std::vector<std::string> names;
    for (const std::string& name : DirectoryNames(directory)) {
      if (IsOrdinaryFile(Join(directory, name))) names.push_back(name);
    }
    return names;
  }
  std::vector<std::string> SubdirectoryNames(const std::string& directory) override {
    std::vector<std::string> names;
    for (const std::string& name : DirectoryNames(directory)) {
      if (!name.starts_with('.') && IsDirectory(Join(Full(directory), name))) names.push_back(name);
    }
    return names;
  }
  std::optional<std::string> FindOnSearchPath(std::string_view name) override {
    const auto found = searchPath.find(std::string(name));
    return found == searchPath.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::string ReadFile(const std::string& path) override {
    const auto resolved = Resolve(path);
    if (!resolved) throw IoError::FromErrno(ENOENT, IoOperation::OpenFile);
    const auto found = files.find(*resolved);
    // A file larger than kLargestWholeFile fails like an unreadable one, with EACCES.
    if (found == files.end() || found->second.size() > kLargestWholeFile) {
      throw IoError::FromErrno(EACCES, IoOperation::OpenFile);
    }
    return found->second;
  }
  void ReplaceFile(const std::string& path, std::string_view bytes) override {
    // An existing file found in another letter case is overwritten under its stored name;
    // otherwise a new entry is made at the absolute path.
    Write(Resolve(path).value_or(Full(path)), bytes);
  }
  void ReplaceTemporaryFile(const std::string& path, std::string_view bytes) override {
    // No case matching here: only an exact or absolute path is written.
    Write(files.count(path) != 0 ? path : Full(path), bytes);
  }

 private:
  static std::string Join(const std::string& directory, const std::string& name) {
    return directory.ends_with('/') ? directory + name : directory + "/" + name;
  }
  // The absolute path, with runs of "/" taken as one, as the kernel takes them.
  std::string Full(const std::string& path) const {
    const std::string joined = path.starts_with('/') ? path : Join(current_, path);
    std::string full;
    for (const char c : joined) {
      if (c != '/' || !full.ends_with('/')) full += c;
    }
    // With current_ "/x", "a//b/" becomes "/x/a/b"; "/" alone stays "/".
    return full.size() > 1 && full.ends_with('/') ? full.substr(0, full.size() - 1) : full;
  }
  bool IsDirectory(const std::string& full) {
    if (full == "/" || directories.count(full) != 0) return true;
    const std::string prefix = full + "/";
    const auto next = files.upper_bound(prefix);
    // The first key after "dir/" shows whether any file lies beneath it.
    return next != files.end() && next->first.starts_with(prefix);
  }
  void Write(const std::string& full, std::string_view bytes) {
    // Recorded before the refusal, so tests count refused attempts too.
    writes.push_back(full);
    if (refuseWritesWithCode != 0) throw IoError(refuseWritesWithCode);
    if (IsDirectory(full)) throw IoError::FromErrno(EACCES, IoOperation::OpenFile);
    files[full] = std::string(bytes);
  }

  std::string current_ = "/";
};

}  // namespace gandrola::testing

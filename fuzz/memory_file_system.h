/*
 * Keeps files in a map from path to bytes, so nothing touches the disk. A path exists only if it
 * is a key, and every such path counts as an ordinary file. The directory listings are empty and
 * the current directory stays "/".
 */
#pragma once

#include <map>
#include <string>

#include "platform/errors.h"
#include "platform/files.h"

namespace gandrola::fuzz {

// Files held in memory, named exactly; enough for the readers and writers of whole files.
class MemoryFileSystem : public FileSystem {
 public:
  // Paths match byte for byte, so "/a" and "/a/" are two different files.
  std::map<std::string, std::string> files;

  std::string CurrentDirectory() override { return "/"; }
  void ChangeDirectory(const std::string&) override {}
  bool Exists(const std::string& path) override { return files.count(path) != 0; }
  std::vector<std::string> DirectoryNames(const std::string&) override { return {}; }
  // Gives back only a stored path, unchanged.
  std::optional<std::string> Resolve(const std::string& path) override {
    return Exists(path) ? std::optional<std::string>(path) : std::nullopt;
  }
  bool IsOrdinaryFile(const std::string& path) override { return Exists(path); }
  std::vector<std::string> OrdinaryFileNames(const std::string&) override { return {}; }
  std::vector<std::string> SubdirectoryNames(const std::string&) override { return {}; }
  std::optional<std::string> FindOnSearchPath(std::string_view) override { return std::nullopt; }
  std::string ReadFile(const std::string& path) override {
    const auto found = files.find(path);
    // A missing path throws instead of reading as empty.
    if (found == files.end()) throw IoError(2);
    return found->second;
  }
  void ReplaceFile(const std::string& path, std::string_view bytes) override { files[path] = std::string(bytes); }
  // Temporary files go into the same map, where the caller can read them back.
  void ReplaceTemporaryFile(const std::string& path, std::string_view bytes) override { files[path] = std::string(bytes); }
};

}  // namespace gandrola::fuzz

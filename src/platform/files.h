#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"

namespace gandrola {

// The most ReadFile reads: far more than any settings file holds (a few hundred bytes), little enough
// that the reads and repairs of a start stay quick on whatever stands in the file's place.
inline constexpr std::size_t kLargestWholeFile = std::size_t{1} << 20;

// What a path names, spelled exactly as it is, links followed.
enum class PathKind {
  None,          // nothing, not even a dangling link
  OrdinaryFile,  // a regular file whose name does not start with "."
  Other,         // a directory, a hidden or special file, a dangling link
};

// What the program asks of the file system. Failures are IoError exceptions.
// Existing files are found without regard to letter case (see Resolve); new files are created
// under the exact name given.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The process's current directory.
  virtual std::string CurrentDirectory() = 0;
  // Makes path (resolved) the current directory.
  virtual void ChangeDirectory(const std::string& path) = 0;

  // Whether path names anything on disk, exactly as spelled (a dangling link counts).
  virtual bool Exists(const std::string& path) = 0;
  // The names in a directory, "." and ".." left out; empty when it cannot be read.
  virtual std::vector<std::string> DirectoryNames(const std::string& directory) = 0;

  // The file on disk that path names: the exact path when it exists, otherwise each component
  // matched without regard to letter case (the first match in byte order); nullopt when none.
  virtual std::optional<std::string> Resolve(const std::string& path) = 0;
  // A regular file, after following links, whose name does not start with "."; never a directory.
  virtual bool IsOrdinaryFile(const std::string& path) = 0;
  // What path names as spelled, without the lookup that disregards case. By default from Exists and
  // IsOrdinaryFile.
  virtual PathKind KindOf(const std::string& path);
  // What path names (resolved, links followed) when it is there but no ordinary file, in words that
  // fit "... is <it>": "a FIFO (named pipe)", "a directory" ...; empty for an ordinary file or nothing.
  // By default from KindOf.
  virtual std::string WhatIsThere(const std::string& path);
  // The names of the ordinary files in a directory (as IsOrdinaryFile), in no particular order;
  // empty when it cannot be read.
  virtual std::vector<std::string> OrdinaryFileNames(const std::string& directory) = 0;
  // The names of the directories in a directory (links followed) whose name does not start with
  // ".", in no particular order; empty when it cannot be read.
  virtual std::vector<std::string> SubdirectoryNames(const std::string& directory) = 0;

  // The (resolved) file, opened to be read piece by piece, without waiting: anything but a regular file
  // (or a link to one), a FIFO or a device say, is refused unread with "File access denied". By default
  // its whole content, read by ReadFile at the opening.
  virtual std::unique_ptr<InputFile> OpenForReading(const std::string& path);
  // The whole content of the (resolved) file, refused as by OpenForReading, and refused unread when it
  // holds more than kLargestWholeFile bytes.
  virtual std::string ReadFile(const std::string& path) = 0;
  // Replaces the (resolved) file, or creates it, atomically: the old content stays whole on failure.
  // Behind a link the file it points to is replaced. Refused with "File access denied" where the file
  // is no regular file, or where its mode or its owner forbids writing it in place.
  virtual void ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  // Writes bytes to a new file and renames it over exactly path (not looked up without regard to case):
  // a program still reading the old file keeps it whole, and whatever stands at path, a link or a FIFO
  // included, is replaced, never followed or opened; a directory refuses. Not waited for on disk: for
  // files that live no longer than a run.
  virtual void ReplaceTemporaryFile(const std::string& path, std::string_view bytes) = 0;

  // The executable file named name in the first directory of the search path that holds one, or nullopt.
  virtual std::optional<std::string> FindOnSearchPath(std::string_view name) = 0;
};

// The file system of this machine. searchPath is a PATH text, "/usr/local/bin:/usr/bin" say; the
// program passes its environment's, tests a directory of their own or none.
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(std::string searchPath = {}) : searchPath_(std::move(searchPath)) {}

  std::string CurrentDirectory() override;
  void ChangeDirectory(const std::string& path) override;
  bool Exists(const std::string& path) override;
  std::vector<std::string> DirectoryNames(const std::string& directory) override;
  std::optional<std::string> Resolve(const std::string& path) override;
  bool IsOrdinaryFile(const std::string& path) override;
  PathKind KindOf(const std::string& path) override;
  std::string WhatIsThere(const std::string& path) override;
  std::vector<std::string> OrdinaryFileNames(const std::string& directory) override;
  std::vector<std::string> SubdirectoryNames(const std::string& directory) override;
  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void ReplaceFile(const std::string& path, std::string_view bytes) override;
  void ReplaceTemporaryFile(const std::string& path, std::string_view bytes) override;
  std::optional<std::string> FindOnSearchPath(std::string_view name) override;

 private:
  std::string searchPath_;
};

// The prefix of the hidden temporary files of ReplaceFile and ReplaceTemporaryFile; the full name,
// ".gandrola-<pid>-XXXXXX", names the writing process.
inline constexpr std::string_view kTemporaryPrefix = ".gandrola-";

// Removes from directory the temporary files of writers that are gone: a temporary is removed only
// when the process its name gives has ended and no one holds its lock, so never while written.
void RemoveAbandonedTemporaries(const std::string& directory);

// The executable regular file (after following links) named name in the first directory of searchPath
// that holds one. Empty and relative entries are passed over: they name the current directory, which
// browsing moves.
std::optional<std::string> FindExecutable(std::string_view searchPath, std::string_view name);

}  // namespace gandrola

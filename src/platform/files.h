#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace gandrola {

// A file open for reading. Failures are IoError exceptions.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to size bytes into buffer: how many were read, 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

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
  // The names of the ordinary files in a directory (as IsOrdinaryFile), in no particular order;
  // empty when it cannot be read.
  virtual std::vector<std::string> OrdinaryFileNames(const std::string& directory) = 0;

  // The (resolved) file, opened to be read piece by piece. By default its whole content, read by
  // ReadFile at the opening.
  virtual std::unique_ptr<InputFile> OpenForReading(const std::string& path);
  // The whole content of the (resolved) file.
  virtual std::string ReadFile(const std::string& path) = 0;
  // Replaces the (resolved) file, or creates it, atomically: the old content stays whole on failure.
  virtual void ReplaceFile(const std::string& path, std::string_view bytes) = 0;
  // Creates or empties the (resolved) file and writes bytes into it in place.
  virtual void WriteFile(const std::string& path, std::string_view bytes) = 0;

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
  std::vector<std::string> OrdinaryFileNames(const std::string& directory) override;
  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override;
  std::string ReadFile(const std::string& path) override;
  void ReplaceFile(const std::string& path, std::string_view bytes) override;
  void WriteFile(const std::string& path, std::string_view bytes) override;
  std::optional<std::string> FindOnSearchPath(std::string_view name) override;

 private:
  std::string searchPath_;
};

// The executable regular file (after following links) named name in the first directory of searchPath
// that holds one. Empty and relative entries are passed over: they name the current directory, which
// browsing moves.
std::optional<std::string> FindExecutable(std::string_view searchPath, std::string_view name);

// Hashes texts so that a table of strings is searched with a string_view, making no string of it.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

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
// (entries are stored lower-cased), listed once, rather than once per name, which grows with the
// square of a large directory. Directories are taken as they stood when first used.
class PathLookup {
 public:
  explicit PathLookup(FileSystem& fs) : fs_(fs) {}

  std::optional<std::string> Resolve(const std::string& path);
  bool IsOrdinaryFile(const std::string& path);

 private:
  struct Directory {
    std::optional<std::string> path;  // as on disk
    std::optional<NameIndex> names;   // listed at the first name not spelled as on disk
  };
  // The directory that holds path, or nullptr where path has no directory part of its own (a bare
  // name, a name at the root, a path ending in "/"): the file system resolves such paths itself.
  Directory* DirectoryOf(std::string_view path);

  FileSystem& fs_;
  std::unordered_map<std::string, Directory, TextHash, std::equal_to<>> directories_;
};

// The bytes of a text file after the UTF-8 byte-order mark that some editors put at its start.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Reads a text file line by line, holding one piece of it at a time: a byte-order mark at its start is
// skipped; a line ends at CR (an LF right after it belongs to the line end) or at a lone LF; a Ctrl-Z ends
// the file; of a longer line only the first 255 bytes are taken (CutText); a last line without line end is
// still read.
class TextLineReader {
 public:
  explicit TextLineReader(InputFile& file);

  // The next line into line; false, with line empty, when the file holds no further line.
  bool ReadLine(std::string& line);

 private:
  // Whether an unread byte is in the buffer, reading the next piece when it is used up.
  bool Available();
  void SkipByteOrderMark();

  InputFile& file_;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool started_ = false;
  bool ended_ = false;
};

// The lines of a text file's bytes, by the rules of TextLineReader.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The lines joined, each followed by lineEnd, the last included.
std::string JoinTextLines(const std::vector<std::string>& lines, std::string_view lineEnd);

// The line end of the program's own text files.
inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace gandrola

#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/errors.h"
#include "platform/path_lookup.h"
#include "platform/text.h"

namespace gandrola {
namespace {

// How much of a file is read at a time.
constexpr std::size_t kReadPiece = std::size_t{1} << 16;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, reporting the failure that a deferred write may only show here.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) throw IoError::FromErrno(errno, IoOperation::Other);
  }

 private:
  int fd_;
};

class PosixInputFile : public InputFile {
 public:
  explicit PosixInputFile(int fd) : file_(fd) {}
  int Get() const { return file_.Get(); }
  void SetSize(std::uint64_t size) { size_ = size; }
  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(file_.Get(), buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw IoError::FromErrno(errno, IoOperation::Other);
    }
  }
  std::uint64_t Size() const override { return size_; }

 private:
  FileDescriptor file_;
  std::uint64_t size_ = 0;
};

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw IoError::FromErrno(errno, IoOperation::Other);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a write to path lands: the resolved file, and behind a link the file it points to.
std::string WriteTarget(const std::string& path, FileSystem& fs) {
  const std::string resolved = fs.Resolve(path).value_or(path);
  char real[PATH_MAX];
  struct stat info {};
  if (lstat(resolved.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && realpath(resolved.c_str(), real)) {
    return real;
  }
  return resolved;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A file the program does not read or replace: not a regular one, too large, or read-only. "File access
// denied", as for a file that may not be opened.
IoError RefusedFile() { return IoError::FromErrno(EACCES, IoOperation::OpenFile); }

// Whether the file may be written in place: its mode allows writing at all, and this process may.
// Root may write any file, but a file its owner marked read-only is not replaced behind their back.
bool MayWriteInPlace(const std::string& path, const struct stat& info) {
  return (info.st_mode & 0222) != 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// bytes written to a new temporary file beside target, then renamed over it. The temporary's name
// gives this process, and its lock is held while it is written, so that RemoveAbandonedTemporaries
// of a later save never takes one still in use. waitForDisk: the file and the rename reach the disk
// before this returns.
void WriteAndRename(const std::string& target, std::string_view bytes, mode_t mode, bool waitForDisk) {
  const std::string directory = DirectoryOf(target);
  RemoveAbandonedTemporaries(directory);
  std::string temporary = directory + "/" + std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-XXXXXX";
  FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (file.Get() < 0) throw IoError::FromErrno(errno, IoOperation::OpenFile);
  try {
    if (flock(file.Get(), LOCK_EX) != 0) throw IoError::FromErrno(errno, IoOperation::Other);
    WriteAll(file.Get(), bytes);
    if (fchmod(file.Get(), mode) != 0 || (waitForDisk && fsync(file.Get()) != 0)) {
      throw IoError::FromErrno(errno, IoOperation::Other);
    }
    file.Close();
    if (rename(temporary.c_str(), target.c_str()) != 0) throw IoError::FromErrno(errno, IoOperation::Other);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
  if (!waitForDisk) return;
  // The rename itself reaches the disk too; the file is replaced by now, so a failure here only means
  // less certainty after a power loss, not a failed save.
  const FileDescriptor directoryFile(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directoryFile.Get() >= 0) fsync(directoryFile.Get());
}

// The process that wrote a temporary file of name, or nullopt when name is no such file's:
// kTemporaryPrefix, the process id, "-" and the six characters of mkostemp.
std::optional<pid_t> WriterOfTemporary(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  const auto dash = name.find('-');
  constexpr std::size_t kUniqueChars = 6;
  if (dash == 0 || dash > 9 || dash == std::string_view::npos || name.size() != dash + 1 + kUniqueChars) {
    return std::nullopt;
  }
  pid_t pid = 0;
  for (const char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  for (const char c : name.substr(dash + 1)) {
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alphanumeric) return std::nullopt;
  }
  return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

// Whether process pid still runs (one of another user counts too).
bool ProcessRuns(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM; }

// Removes the regular file name in the directory unless someone holds its lock.
void RemoveIfUnlocked(int directoryFd, const char* name) {
  struct stat named {};
  if (fstatat(directoryFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return;
  const FileDescriptor file(openat(directoryFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (file.Get() < 0 || fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return;
  if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return;
  // Only while the name still leads to the file whose lock is held.
  if (fstatat(directoryFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    unlinkat(directoryFd, name, 0);
  }
}

// The names in directory, hidden ones left out, of the entries of one type: entryType as readdir
// tells it, mode as stat does (S_IFREG, S_IFDIR).
std::vector<std::string> NamesOfType(const std::string& directory, unsigned char entryType, mode_t mode) {
  std::vector<std::string> names;
  DIR* handle = opendir(directory.empty() ? "." : directory.c_str());
  if (handle == nullptr) return names;
  const int directoryFd = dirfd(handle);
  while (const dirent* entry = readdir(handle)) {
    if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
    bool wanted = entry->d_type == entryType;
    // A link counts by what it points to; some file systems do not tell the type at all.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      wanted = fstatat(directoryFd, entry->d_name, &info, 0) == 0 && (info.st_mode & S_IFMT) == mode;
    }
    if (wanted) names.emplace_back(entry->d_name);
  }
  closedir(handle);
  return names;
}

}  // namespace

std::unique_ptr<InputFile> FileSystem::OpenForReading(const std::string& path) {
  return std::make_unique<MemoryFile>(ReadFile(path));
}

std::string FileSystem::WhatIsThere(const std::string& path) {
  return IsOrdinaryFile(path) || !Resolve(path) ? "" : "no ordinary file";
}

PathKind FileSystem::KindOf(const std::string& path) {
  if (!Exists(path)) return PathKind::None;
  // Spelled as on disk, the path is what the lookup finds.
  return IsOrdinaryFile(path) ? PathKind::OrdinaryFile : PathKind::Other;
}

std::string PosixFileSystem::CurrentDirectory() {
  std::string buffer(PATH_MAX, '\0');
  if (getcwd(buffer.data(), buffer.size()) == nullptr) {
    throw IoError::FromErrno(errno, IoOperation::ChangeDirectory);
  }
  buffer.resize(buffer.find('\0'));
  return buffer;
}

void PosixFileSystem::ChangeDirectory(const std::string& path) {
  const std::string target = Resolve(path).value_or(path);
  if (chdir(target.c_str()) != 0) throw IoError::FromErrno(errno, IoOperation::ChangeDirectory);
}

bool PosixFileSystem::Exists(const std::string& path) {
  // No name on disk holds a NUL byte; the system would read the path only up to it.
  if (path.find('\0') != std::string::npos) return false;
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> PosixFileSystem::DirectoryNames(const std::string& directory) {
  std::vector<std::string> names;
  DIR* handle = opendir(directory.empty() ? "." : directory.c_str());
  if (handle == nullptr) return names;
  while (const dirent* entry = readdir(handle)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(handle);
  return names;
}

std::optional<std::string> PosixFileSystem::Resolve(const std::string& path) {
  if (path.empty()) return std::nullopt;
  if (Exists(path)) return path;
  std::string resolved = path[0] == '/' ? "/" : "";
  std::size_t start = path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    const auto end = std::min(path.find('/', start), path.size());
    const std::string component = path.substr(start, end - start);
    const bool last = end == path.size();
    if (component.empty() || component == "." || component == "..") {
      resolved += component;
    } else {
      const std::string exact = resolved + component;
      if (!Exists(exact)) {
        const auto match = NameIndex(DirectoryNames(resolved)).Find(component);
        if (!match) return std::nullopt;
        resolved += *match;
      } else {
        resolved += component;
      }
    }
    if (last) break;
    resolved += '/';
    start = end + 1;
  }
  return resolved;
}

bool PosixFileSystem::IsOrdinaryFile(const std::string& path) {
  // A path spelled as on disk is settled by one call: the lookup would give it back unchanged.
  switch (KindOf(path)) {
    case PathKind::OrdinaryFile: return true;
    case PathKind::Other: return false;
    case PathKind::None: break;
  }
  const auto resolved = Resolve(path);
  return resolved && KindOf(*resolved) == PathKind::OrdinaryFile;
}

PathKind PosixFileSystem::KindOf(const std::string& path) {
  if (path.find('\0') != std::string::npos) return PathKind::None;
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    const std::string_view name = NamePart(path);
    const bool ordinary = S_ISREG(info.st_mode) && !name.empty() && name.front() != '.';
    return ordinary ? PathKind::OrdinaryFile : PathKind::Other;
  }
  return Exists(path) ? PathKind::Other : PathKind::None;  // a dangling link is there
}

std::vector<std::string> PosixFileSystem::OrdinaryFileNames(const std::string& directory) {
  return NamesOfType(directory, DT_REG, S_IFREG);
}

std::vector<std::string> PosixFileSystem::SubdirectoryNames(const std::string& directory) {
  return NamesOfType(directory, DT_DIR, S_IFDIR);
}

std::string PosixFileSystem::WhatIsThere(const std::string& path) {
  const auto resolved = Resolve(path);
  if (!resolved) return {};
  struct stat info {};
  if (stat(resolved->c_str(), &info) != 0) return Exists(*resolved) ? "a symbolic link that leads nowhere" : "";
  switch (info.st_mode & S_IFMT) {
    case S_IFREG: return KindOf(*resolved) == PathKind::OrdinaryFile ? "" : "a hidden file";
    case S_IFDIR: return "a directory";
    case S_IFIFO: return "a FIFO (named pipe)";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    default: return "no ordinary file";
  }
}

std::unique_ptr<InputFile> PosixFileSystem::OpenForReading(const std::string& path) {
  const std::string target = Resolve(path).value_or(path);
  if (target.find('\0') != std::string::npos) throw IoError::FromErrno(EINVAL, IoOperation::OpenFile);
  // Opening a FIFO waits for a writer and a device may act on being opened: neither is opened.
  struct stat info {};
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) throw RefusedFile();
  auto file = std::make_unique<PosixInputFile>(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file->Get() < 0) throw IoError::FromErrno(errno, IoOperation::OpenFile);
  // Something else may have taken the name since the look.
  if (fstat(file->Get(), &info) != 0 || !S_ISREG(info.st_mode)) throw RefusedFile();
  file->SetSize(static_cast<std::uint64_t>(info.st_size));
  return file;
}

std::string PosixFileSystem::ReadFile(const std::string& path) {
  const auto file = OpenForReading(path);
  std::string content;
  char buffer[kReadPiece];
  while (const std::size_t got = file->Read(buffer, sizeof buffer)) {
    // Refused before it fills the memory, also when it grows while read.
    if (content.size() + got > kLargestWholeFile) throw RefusedFile();
    content.append(buffer, got);
  }
  return content;
}

void PosixFileSystem::ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::string target = WriteTarget(path, *this);
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  // Renamed over, a device or FIFO would be gone for every program; and a rename ignores the file's
  // mode, which an in-place write would have been refused by.
  if (existed && (!S_ISREG(old.st_mode) || !MayWriteInPlace(target, old))) throw RefusedFile();
  WriteAndRename(target, bytes, existed ? (old.st_mode & 07777) : NewFileMode(), true);
}

void PosixFileSystem::ReplaceTemporaryFile(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.find('\0') != std::string::npos) throw IoError::FromErrno(EINVAL, IoOperation::OpenFile);
  WriteAndRename(path, bytes, NewFileMode(), false);
}

std::optional<std::string> PosixFileSystem::FindOnSearchPath(std::string_view name) {
  return FindExecutable(searchPath_, name);
}

std::optional<std::string> FindExecutable(std::string_view searchPath, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  for (std::size_t start = 0; start <= searchPath.size();) {
    const auto end = std::min(searchPath.find(':', start), searchPath.size());
    const std::string_view directory = searchPath.substr(start, end - start);
    start = end + 1;
    if (!directory.starts_with('/')) continue;
    std::string path(directory);
    if (!path.ends_with('/')) path += '/';
    path += name;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0) return path;
  }
  return std::nullopt;
}

void RemoveAbandonedTemporaries(const std::string& directory) {
  DIR* handle = opendir(directory.empty() ? "." : directory.c_str());
  if (handle == nullptr) return;
  const int directoryFd = dirfd(handle);
  while (const dirent* entry = readdir(handle)) {
    const auto writer = WriterOfTemporary(entry->d_name);
    if (writer && !ProcessRuns(*writer)) RemoveIfUnlocked(directoryFd, entry->d_name);
  }
  closedir(handle);
}

}  // namespace gandrola

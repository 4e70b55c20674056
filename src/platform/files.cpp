#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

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
  std::size_t Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t got = ::read(file_.Get(), buffer, size);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw IoError::FromErrno(errno, IoOperation::Other);
    }
  }

 private:
  FileDescriptor file_;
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

std::unique_ptr<InputFile> PosixFileSystem::OpenForReading(const std::string& path) {
  const std::string target = Resolve(path).value_or(path);
  if (target.find('\0') != std::string::npos) throw IoError::FromErrno(EINVAL, IoOperation::OpenFile);
  auto file = std::make_unique<PosixInputFile>(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  if (file->Get() < 0) throw IoError::FromErrno(errno, IoOperation::OpenFile);
  return file;
}

std::string PosixFileSystem::ReadFile(const std::string& path) {
  const auto file = OpenForReading(path);
  std::string content;
  char buffer[kReadPiece];
  while (const std::size_t got = file->Read(buffer, sizeof buffer)) content.append(buffer, got);
  return content;
}

void PosixFileSystem::ReplaceFile(const std::string& path, std::string_view bytes) {
  const std::string target = WriteTarget(path, *this);
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  if (existed && S_ISDIR(old.st_mode)) throw IoError::FromErrno(EISDIR, IoOperation::OpenFile);

  std::string temporary = DirectoryOf(target) + "/.gandrola-XXXXXX";
  FileDescriptor file(mkostemp(temporary.data(), O_CLOEXEC));
  if (file.Get() < 0) throw IoError::FromErrno(errno, IoOperation::OpenFile);
  try {
    WriteAll(file.Get(), bytes);
    if (fchmod(file.Get(), existed ? (old.st_mode & 07777) : NewFileMode()) != 0 || fsync(file.Get()) != 0) {
      throw IoError::FromErrno(errno, IoOperation::Other);
    }
    file.Close();
    if (rename(temporary.c_str(), target.c_str()) != 0) throw IoError::FromErrno(errno, IoOperation::Other);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
  // The rename itself reaches the disk too; the file is replaced by now, so a failure here only means
  // less certainty after a power loss, not a failed save.
  const FileDescriptor directory(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() >= 0) fsync(directory.Get());
}

void PosixFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  const std::string target = Resolve(path).value_or(path);
  FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.Get() < 0) throw IoError::FromErrno(errno, IoOperation::OpenFile);
  WriteAll(file.Get(), bytes);
  file.Close();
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

}  // namespace gandrola

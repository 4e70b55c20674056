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
#include "platform/text.h"

namespace gandrola {
namespace {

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

}  // namespace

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

NameIndex::NameIndex(const std::vector<std::string>& names) : exact_(names.begin(), names.end()) {
  for (const std::string& name : names) {
    auto [place, added] = byFoldedName_.try_emplace(FoldCase(name), name);
    if (!added && name < place->second) place->second = name;
  }
}

std::optional<std::string> NameIndex::Find(std::string_view name) const {
  if (exact_.count(std::string(name)) != 0) return std::string(name);
  const auto found = byFoldedName_.find(FoldCase(name));
  if (found == byFoldedName_.end()) return std::nullopt;
  return found->second;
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
  const auto resolved = Resolve(path);
  if (!resolved) return false;
  struct stat info {};
  if (stat(resolved->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const std::string_view name = NamePart(*resolved);
  return !name.empty() && name.front() != '.';
}

std::vector<std::string> PosixFileSystem::OrdinaryFileNames(const std::string& directory) {
  std::vector<std::string> names;
  DIR* handle = opendir(directory.empty() ? "." : directory.c_str());
  if (handle == nullptr) return names;
  const int directoryFd = dirfd(handle);
  while (const dirent* entry = readdir(handle)) {
    if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
    bool regular = entry->d_type == DT_REG;
    // A link counts by what it points to; some file systems do not tell the type at all.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      regular = fstatat(directoryFd, entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }
    if (regular) names.emplace_back(entry->d_name);
  }
  closedir(handle);
  return names;
}

std::string PosixFileSystem::ReadFile(const std::string& path) {
  const std::string target = Resolve(path).value_or(path);
  FileDescriptor file(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) throw IoError::FromErrno(errno, IoOperation::OpenFile);
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw IoError::FromErrno(errno, IoOperation::Other);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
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

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  return bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  if (const auto eof = bytes.find('\x1A'); eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
    lines.push_back(CutText(bytes.substr(start, end - start)));
    start = end + 1;
    if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + lineEnd.size();
  std::string out;
  out.reserve(size);
  for (const auto& line : lines) {
    out += line;
    out += lineEnd;
  }
  return out;
}

}  // namespace gandrola

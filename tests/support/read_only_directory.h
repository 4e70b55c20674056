#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace gandrola::testing {

// Makes an empty directory refuse every write for a scope, as a read-only file system does: as
// root, whom permissions refuse nothing, a read-only mount in a mount namespace of this process's
// own; otherwise the directory's write permission taken away.
class ReadOnlyDirectoryScope {
 public:
  explicit ReadOnlyDirectoryScope(std::string directory) : directory_(std::move(directory)) {
    if (geteuid() == 0) {
      mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 mount("tmpfs", directory_.c_str(), "tmpfs", MS_RDONLY, nullptr) == 0;
    } else {
      chmod(directory_.c_str(), 0555);
    }
  }
  ReadOnlyDirectoryScope(const ReadOnlyDirectoryScope&) = delete;
  ReadOnlyDirectoryScope& operator=(const ReadOnlyDirectoryScope&) = delete;
  ~ReadOnlyDirectoryScope() {
    if (mounted_) umount(directory_.c_str());
    chmod(directory_.c_str(), 0755);
  }

  // Whether a write into the directory is refused now.
  bool Refuses() const {
    const std::string probe = directory_ + "/probe";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return true;
    close(fd);
    unlink(probe.c_str());
    return false;
  }

 private:
  std::string directory_;
  bool mounted_ = false;
};

}  // namespace gandrola::testing

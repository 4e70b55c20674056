#pragma once

#include <sys/resource.h>

#include <csignal>

namespace gandrola::testing {

// Limits the size of the files this process writes for a scope, as a full disk would: a write past
// the limit fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimitScope {
 public:
  explicit FileSizeLimitScope(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimitScope(const FileSizeLimitScope&) = delete;
  FileSizeLimitScope& operator=(const FileSizeLimitScope&) = delete;
  ~FileSizeLimitScope() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace gandrola::testing

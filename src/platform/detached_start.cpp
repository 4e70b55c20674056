#include "platform/detached_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "platform/exec_defaults.h"

extern char** environ;

namespace gandrola {
namespace {

[[noreturn]] void FailInChild(int pipeFd) {
  const int error = errno;
  [[maybe_unused]] const auto written = write(pipeFd, &error, sizeof error);
  _exit(127);
}

// Runs in the grandchild between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunDetached(const char* program, char* const* argv, int inputFd, int pipeFd) {
  setsid();
  if (dup2(inputFd, 0) < 0) FailInChild(pipeFd);
  DefaultSignalsForExec();
  execve(program, argv, environ);
  FailInChild(pipeFd);
}

}  // namespace

std::string StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& standardInput) {
  // Everything the children need is made before fork: after it only async-signal-safe calls.
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Not blocking on the opening: a FIFO there would hold the caller.
  const std::string inputPath = standardInput.empty() ? "/dev/null" : standardInput;
  const int input = open(inputPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (input < 0) return "cannot open " + inputPath + ": " + std::strerror(errno);
  fcntl(input, F_SETFL, fcntl(input, F_GETFL) & ~O_NONBLOCK);
  struct InputCloser {
    int fd;
    ~InputCloser() { close(fd); }
  } inputCloser{input};

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::strerror(errno);
  // The middle child ends at once, so the program is handed to init and never becomes a zombie
  // of this process.
  const pid_t middle = fork();
  if (middle == 0) {
    close(pipeFds[0]);
    const pid_t started = fork();
    if (started == 0) RunDetached(program.c_str(), argv.data(), input, pipeFds[1]);
    if (started < 0) FailInChild(pipeFds[1]);
    _exit(0);
  }
  close(pipeFds[1]);
  if (middle < 0) {
    const int error = errno;
    close(pipeFds[0]);
    return std::strerror(error);
  }
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word once exec has succeeded.
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(pipeFds[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(pipeFds[0]);
  return got == static_cast<ssize_t>(sizeof error) ? std::strerror(error) : std::string();
}

std::string ExecutableDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return ".";
  path.resize(static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace gandrola

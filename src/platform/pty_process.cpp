#include "platform/pty_process.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/exec_defaults.h"
#include "platform/session.h"

extern char** environ;

namespace gandrola {
namespace {

// What the child reports through its close-on-exec pipe when it cannot execute the program.
struct ChildFailure {
  enum Step : int { Terminal, Directory, Execute } step;
  int error;
};

// The descriptor is closed when it goes, whatever way Start leaves.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

std::string Reason(int error) { return std::strerror(error); }

// The interpreter a "#!" line names, when the file starts with one.
std::optional<std::string> InterpreterOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string line;
  if (!file || !std::getline(file, line) || !line.starts_with("#!")) return std::nullopt;
  const auto start = line.find_first_not_of(" \t", 2);
  if (start == std::string::npos) return std::string();
  return line.substr(start, line.find_first_of(" \t\r", start) - start);
}

std::string ExecuteFailure(const std::string& program, int error) {
  // The kernel reports a missing or refused interpreter as if the script itself were at fault.
  if (error == ENOENT || error == EACCES || error == ENOEXEC) {
    struct stat info {};
    if (stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(program.c_str(), X_OK) == 0) {
      if (const auto interpreter = InterpreterOf(program)) {
        return "bad interpreter \"" + *interpreter + "\": " + Reason(error);
      }
    }
  }
  return Reason(error);
}

// The environment of this process with TERM saying that the terminal understands no sequences.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with("TERM=")) environment.emplace_back(*entry);
  }
  environment.emplace_back("TERM=dumb");
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void FailInChild(int pipeFd, ChildFailure::Step step) {
  const ChildFailure failure{step, errno};
  [[maybe_unused]] const auto written = write(pipeFd, &failure, sizeof failure);
  _exit(127);
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void RunChild(const char* terminalPath, int inputFd, const char* directory, const char* program,
                           char* const* argv, char* const* envp, int pipeFd) {
  setsid();
  const int terminal = open(terminalPath, O_RDWR);
  if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) FailInChild(pipeFd, ChildFailure::Terminal);
  for (int fd = 0; fd < 3; ++fd) {
    if (dup2(terminal, fd) < 0) FailInChild(pipeFd, ChildFailure::Terminal);
  }
  if (terminal > 2) close(terminal);
  if (inputFd >= 0 && dup2(inputFd, 0) < 0) FailInChild(pipeFd, ChildFailure::Terminal);
  // The program gets its terminal and nothing else this process has open.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  DefaultSignalsForExec();
  if (chdir(directory) != 0) FailInChild(pipeFd, ChildFailure::Directory);
  execve(program, argv, envp);
  FailInChild(pipeFd, ChildFailure::Execute);
}

}  // namespace

std::string DescribeEnding(const ProcessEnding& ending) {
  if (!ending.bySignal) {
    return ending.number < 0 ? std::string("exit status unknown") : "exit status " + std::to_string(ending.number);
  }
  std::string text = "killed by signal " + std::to_string(ending.number);
  if (const char* name = strsignal(ending.number)) text += " (" + std::string(name) + ")";
  if (ending.coreDumped) text += ", core dumped";
  return text;
}

PtyStart PtyProcess::Start(const LaunchRequest& request, TerminalSize size, int inputFd) {
  const std::string cannotStart = "Cannot start " + request.program + ": ";
  Descriptor master(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  char terminalPath[128];
  if (master.Get() < 0 || grantpt(master.Get()) != 0 || unlockpt(master.Get()) != 0 ||
      ptsname_r(master.Get(), terminalPath, sizeof terminalPath) != 0) {
    return {nullptr, cannotStart + Reason(errno)};
  }
  winsize window{};
  window.ws_col = size.columns;
  window.ws_row = size.rows;
  ioctl(master.Get(), TIOCSWINSZ, &window);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {nullptr, cannotStart + Reason(errno)};
  Descriptor failureReader(pipeFds[0]);
  Descriptor failureWriter(pipeFds[1]);
  // Above the three the child replaces with its terminal.
  Descriptor input(inputFd >= 0 ? fcntl(inputFd, F_DUPFD_CLOEXEC, 3) : -1);
  if (inputFd >= 0 && input.Get() < 0) return {nullptr, cannotStart + Reason(errno)};

  // Everything the child needs is made before fork: after it only async-signal-safe calls.
  std::vector<std::string> words{request.program};
  words.insert(words.end(), request.arguments.begin(), request.arguments.end());
  std::vector<char*> argv = Pointers(words);
  std::vector<std::string> environment = ChildEnvironment();
  std::vector<char*> envp = Pointers(environment);

  const pid_t pid = fork();
  if (pid < 0) return {nullptr, cannotStart + Reason(errno)};
  if (pid == 0) {
    RunChild(terminalPath, input.Get(), request.directory.c_str(), request.program.c_str(), argv.data(), envp.data(),
             failureWriter.Get());
  }
  failureWriter.Reset(-1);

  ChildFailure failure{};
  ssize_t got = 0;
  do {
    got = read(failureReader.Get(), &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof failure)) {
    waitpid(pid, nullptr, 0);
    switch (failure.step) {
      case ChildFailure::Directory:
        return {nullptr, "Cannot change to directory " + request.directory + ": " + Reason(failure.error)};
      case ChildFailure::Execute: return {nullptr, cannotStart + ExecuteFailure(request.program, failure.error)};
      case ChildFailure::Terminal: break;
    }
    return {nullptr, cannotStart + "no terminal: " + Reason(failure.error)};
  }

  fcntl(master.Get(), F_SETFL, fcntl(master.Get(), F_GETFL) | O_NONBLOCK);
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) fcntl(pidfd, F_SETFD, FD_CLOEXEC);
  return {std::unique_ptr<PtyProcess>(new PtyProcess(pid, master.Release(), pidfd)), {}};
}

ProgramStart StartUnderPty(const LaunchRequest& request, TerminalSize size, int inputFd) {
  PtyStart start = PtyProcess::Start(request, size, inputFd);
  return {std::move(start.process), std::move(start.failure)};
}

PtyProcess::~PtyProcess() {
  if (!ending_) {
    SignalSession(SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseTerminal();
  if (pidfd_ >= 0) close(pidfd_);
}

ReadResult PtyProcess::Read(std::string& into, std::size_t maxBytes) {
  if (master_ < 0) return ReadResult::Closed;
  const std::size_t old = into.size();
  into.resize(old + maxBytes);
  const ssize_t got = read(master_, into.data() + old, maxBytes);
  into.resize(old + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  if (got > 0) return ReadResult::Data;
  if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return ReadResult::NothingYet;
  // Linux reports EIO once the last holder of the program's side has closed it.
  return ReadResult::Closed;
}

std::size_t PtyProcess::Write(std::string_view bytes) {
  if (master_ < 0) return 0;
  const ssize_t written = write(master_, bytes.data(), bytes.size());
  return written > 0 ? static_cast<std::size_t>(written) : 0;
}

void PtyProcess::CloseTerminal() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

std::optional<ProcessEnding> PtyProcess::Reap() {
  if (ending_) return ending_;
  int status = 0;
  const pid_t reaped = waitpid(pid_, &status, WNOHANG);
  if (reaped == pid_) {
    ending_ = WIFSIGNALED(status) ? ProcessEnding{true, WTERMSIG(status), WCOREDUMP(status) != 0}
                                  : ProcessEnding{false, WEXITSTATUS(status), false};
  } else if (reaped < 0 && errno == ECHILD) {
    ending_ = ProcessEnding{false, -1, false};  // reaped elsewhere: how it ended is lost
  }
  if (ending_ && pidfd_ >= 0) {
    close(pidfd_);
    pidfd_ = -1;
  }
  return ending_;
}

namespace {

// The program led the session, so the session's id is the program's. An id is not given again
// while a process of the session lives; once the program is reaped, a live process with its id
// therefore means the session is empty and the id names another one.
bool SessionIsOurs(pid_t leader, bool reaped) { return !reaped || kill(leader, 0) != 0; }

}  // namespace

bool PtyProcess::SignalSession(int signal) {
  return SessionIsOurs(pid_, ending_.has_value()) && gandrola::SignalSession(pid_, signal);
}

void PtyProcess::EndSession(std::chrono::milliseconds grace) {
  if (SessionIsOurs(pid_, ending_.has_value())) gandrola::EndSession(pid_, grace);
}

}  // namespace gandrola

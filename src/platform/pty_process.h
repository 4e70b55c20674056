#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "platform/terminal_program.h"

namespace gandrola {

class PtyProcess;

// A started process, or why it could not start.
struct PtyStart {
  std::unique_ptr<PtyProcess> process;
  std::string failure;  // "Cannot start <program>: <reason>" when process is null
};

// A program running under a pseudo-terminal of its own: in a new session whose controlling
// terminal is that pseudo-terminal, so that it reads and writes only there and the session,
// with whatever the program starts, can be signalled as one. Nothing passes through a shell.
class PtyProcess : public TerminalProgram {
 public:
  // Starts request.program with request.arguments in request.directory, TERM set to "dumb", its
  // standard input inputFd when that is not -1 (the terminal stays its controlling terminal).
  // A program that cannot be executed (missing, not executable, a bad interpreter line, a
  // directory that cannot be entered) is a failure with its reason; nothing runs then.
  static PtyStart Start(const LaunchRequest& request, TerminalSize size, int inputFd = -1);

  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;
  // A program still running is killed with its session: the caller has asked first.
  ~PtyProcess() override;

  pid_t Pid() const { return pid_; }
  // The terminal's side where output comes and input goes, non-blocking; -1 once closed.
  int TerminalFd() const override { return master_; }
  // Readable once the program has ended; -1 when the system offers no such descriptor, and
  // then Reap must be polled.
  int EndFd() const override { return pidfd_; }

  // Appends at most maxBytes of output to into. Closed once no program holds the terminal.
  ReadResult Read(std::string& into, std::size_t maxBytes) override;
  // Writes what the terminal takes now of bytes; the count written.
  std::size_t Write(std::string_view bytes) override;
  // Closes the terminal's side; what still holds the other side gets a hang-up.
  void CloseTerminal() override;

  // How the program ended, once it has; never blocks.
  std::optional<ProcessEnding> Reap() override;
  const std::optional<ProcessEnding>& Ending() const override { return ending_; }
  // Sends signal to every process of the program's session: the program while it runs, and what
  // it started, in the background or detached from its hang-up (nohup) included, even after the
  // program has ended. False when nothing of the session is left.
  bool SignalSession(int signal) override;
  // Ends the session as a terminal's hang-up would: SIGTERM, then SIGKILL after grace.
  void EndSession(std::chrono::milliseconds grace) override;

 private:
  PtyProcess(pid_t pid, int master, int pidfd) : pid_(pid), master_(master), pidfd_(pidfd) {}

  pid_t pid_;
  int master_;
  int pidfd_;
  std::optional<ProcessEnding> ending_;
};

// PtyProcess::Start as a run starts its program.
ProgramStart StartUnderPty(const LaunchRequest& request, TerminalSize size, int inputFd);

}  // namespace gandrola

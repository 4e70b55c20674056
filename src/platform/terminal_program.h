#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace gandrola {

// How a program ended: with an exit status, or by a signal.
struct ProcessEnding {
  bool bySignal = false;
  int number = 0;  // the exit status or the signal
  bool coreDumped = false;
};

// "exit status 3", "killed by signal 9 (Killed)".
std::string DescribeEnding(const ProcessEnding& ending);

// The size of the terminal a program is told it runs in.
struct TerminalSize {
  unsigned short columns;
  unsigned short rows;
};

enum class ReadResult { Data, NothingYet, Closed };

// A started program as a run sees it: a terminal to read and write, its session to signal, and
// how it ended. PtyProcess is the real one; a run is tested over a scripted one.
class TerminalProgram {
 public:
  virtual ~TerminalProgram() = default;

  // Where output comes and input goes, non-blocking; -1 once closed.
  virtual int TerminalFd() const = 0;
  // Readable once the program has ended; -1 when there is none, and then Reap must be polled.
  virtual int EndFd() const = 0;

  // Appends at most maxBytes of output to into. Closed once no program holds the terminal.
  virtual ReadResult Read(std::string& into, std::size_t maxBytes) = 0;
  // Writes what the terminal takes now of bytes; the count written.
  virtual std::size_t Write(std::string_view bytes) = 0;
  virtual void CloseTerminal() = 0;

  // How the program ended, once it has; never blocks.
  virtual std::optional<ProcessEnding> Reap() = 0;
  virtual const std::optional<ProcessEnding>& Ending() const = 0;
  // Sends signal to every process of the program's session; false when nothing of it is left.
  virtual bool SignalSession(int signal) = 0;
  // Ends the session as a terminal's hang-up would: SIGTERM, then SIGKILL after grace.
  virtual void EndSession(std::chrono::milliseconds grace) = 0;
};

// A started program, or why it could not start.
struct ProgramStart {
  std::unique_ptr<TerminalProgram> program;
  std::string failure;  // set when program is null
};

// Starts request's program under a terminal of size, its standard input inputFd when not -1.
using ProgramStarter = std::function<ProgramStart(const LaunchRequest& request, TerminalSize size, int inputFd)>;

}  // namespace gandrola

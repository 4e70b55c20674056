#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "packing/output_screen.h"
#include "packing/pack_progress.h"
#include "platform/desktop.h"
#include "platform/pty_process.h"

namespace gandrola {

// How much an output window does per turn of its event loop, so that a program that writes fast
// never holds the window up: output is read in chunks, and reading pauses once a refresh's
// worth has come and changed the screen, until the view has shown it.
struct OutputPace {
  std::size_t readChunkBytes = 16 * 1024;
  std::size_t bytesPerRefresh = 256 * 1024;
};
// The view shows new output this long after it came, at most.
inline constexpr int kRefreshMilliseconds = 20;
// A stopped program that has not ended this long after Stop is killed.
inline constexpr int kStopGraceMilliseconds = 3000;

// One program in an output window: started under its pseudo-terminal when the run is made, its
// output on a screen, the input the user sends, Stop, and how it ended. The window watches the
// descriptors and runs the timers given here and calls in; every decision is made here.
class OutputRun {
 public:
  // inputFd, when not -1, is the open file request.standardInput names, the program's standard input.
  // start starts the program; a test passes a scripted one.
  OutputRun(const LaunchRequest& request, Desktop& desktop, OutputPace pace = {}, int inputFd = -1,
            const ProgramStarter& start = StartUnderPty);

  // The request's title, or the program's name when it has none.
  std::string Title() const;
  // The program and its arguments as one line, and "< file" for a standard input of its own; a
  // word with blanks or quotes is quoted.
  std::string CommandText() const;
  const std::string& Directory() const { return request_.directory; }

  // Readable: ReadOutput. -1 while WantsOutput is false: a refresh's worth has come and the
  // screen waits for the view.
  int OutputFd() const;
  bool WantsOutput() const;
  void ReadOutput();
  // The view has shown the screen: reading goes on.
  void Refreshed() { readSinceRefresh_ = 0; }

  // Readable once the program has ended: CheckEnded. -1 when there is no such descriptor; while
  // Running, CheckEnded is then to be called now and then.
  int EndFd() const;
  // When the program has ended: the rest of its output is read and how it ended is kept.
  void CheckEnded();

  // The text and a carriage return, as the Enter key sends them, go to the program.
  void SendLine(const std::string& text);
  // Writable: WriteInput. -1 while no input waits for room in the terminal.
  int InputFd() const;
  void WriteInput();

  // Asks the program's session (the program and whatever it started) to end; at the second
  // Stop, or when the grace time is over, it is killed.
  void Stop();
  void GraceOver();

  // Whether the window may close now. While the program runs the user is asked whether to stop
  // it: on Yes it is stopped and the window is to close once it has ended. Once it has ended,
  // what it left running in its session is ended (waiting at most the grace time) and the
  // window may close.
  bool MayClose();
  bool ClosesWhenEnded() const { return closesWhenEnded_; }

  bool Started() const { return process_ != nullptr; }
  bool Running() const { return process_ && !process_->Ending(); }
  bool Stopping() const { return Running() && stopping_; }
  // "Running", "Stopping", how the program ended (with the meaning of its exit status where the
  // archiver documents it, and its warnings), or why it could not start.
  std::string StatusText() const;
  // "running", "done" (exit status 0) or "failed", for the window's title.
  std::string_view StateWord() const;

  // How many names the list handed to a known archiver holds; nullopt when that is not known.
  std::optional<std::size_t> ListedCount() const;
  // The archiver's reports of files packed so far.
  std::size_t FilesReported() const { return counter_.Files(); }
  // "3 of 120 files", or empty when the count is not known.
  std::string ProgressText() const;
  // Since the start, until the end.
  double ElapsedSeconds() const;
  // Once a known archiver has ended: what it made, in one line; else empty.
  const std::string& Summary() const { return summary_; }

  OutputScreen& Screen() { return screen_; }
  const OutputScreen& Screen() const { return screen_; }

 private:
  LaunchRequest request_;
  Desktop& desktop_;
  OutputPace pace_;
  OutputScreen screen_;
  const ArchiverReports* reports_;
  ReportCounter counter_;
  std::vector<std::string> listed_;
  std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
  std::optional<std::chrono::steady_clock::time_point> endedAt_;
  std::string summary_;
  std::unique_ptr<TerminalProgram> process_;
  std::string startFailure_;
  std::string buffer_;
  std::string pendingInput_;
  std::size_t readSinceRefresh_ = 0;
  bool outputClosed_ = false;
  bool stopping_ = false;
  bool closesWhenEnded_ = false;
};

}  // namespace gandrola

#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal_program.h"

namespace gandrola::testing {

// A program that does what its test tells it, at once and without a process: output waiting in
// its terminal, a terminal that takes only so much input at a time, a termination it may ignore,
// and an end. It records what the run asked of it.
class ScriptedProgram : public TerminalProgram {
 public:
  static constexpr int kTerminalFd = 1000;
  static constexpr int kEndFd = 1001;

  // The program writes bytes; they wait in the terminal until read.
  void Print(const std::string& bytes) { unread_ += bytes; }
  // The program ends with status; what it wrote stays in the terminal.
  void Exit(int status) { ended_ = ProcessEnding{false, status, false}; }
  std::size_t UnreadBytes() const { return unread_.size(); }

  bool ignoresTermination = false;
  // How many bytes the terminal takes per write.
  std::size_t inputRoom = std::numeric_limits<std::size_t>::max();
  // Whether the system offers a descriptor for the end (else it is polled).
  bool hasEndFd = true;

  // What the run did: the signals sent to the session, the input written, the grace given to
  // each ending of the session, the size of each read.
  std::vector<int> signals;
  std::string input;
  std::vector<std::chrono::milliseconds> sessionEnds;
  std::vector<std::size_t> readSizes;

  int TerminalFd() const override { return terminalClosed_ ? -1 : kTerminalFd; }
  int EndFd() const override { return hasEndFd && !reaped_ ? kEndFd : -1; }

  ReadResult Read(std::string& into, std::size_t maxBytes) override {
    readSizes.push_back(maxBytes);
    if (terminalClosed_) return ReadResult::Closed;
    if (unread_.empty()) return ended_ ? ReadResult::Closed : ReadResult::NothingYet;
    const std::size_t taken = std::min(maxBytes, unread_.size());
    into.append(unread_, 0, taken);
    unread_.erase(0, taken);
    return ReadResult::Data;
  }
  std::size_t Write(std::string_view bytes) override {
    if (terminalClosed_) return 0;
    const std::size_t taken = std::min(inputRoom, bytes.size());
    input.append(bytes.substr(0, taken));
    return taken;
  }
  void CloseTerminal() override { terminalClosed_ = true; }

  std::optional<ProcessEnding> Reap() override {
    if (ended_) reaped_ = ended_;
    return reaped_;
  }
  const std::optional<ProcessEnding>& Ending() const override { return reaped_; }
  bool SignalSession(int signal) override {
    signals.push_back(signal);
    if (!ended_ && (signal == SIGKILL || (signal == SIGTERM && !ignoresTermination))) {
      ended_ = ProcessEnding{true, signal, false};
    }
    return true;
  }
  void EndSession(std::chrono::milliseconds grace) override { sessionEnds.push_back(grace); }

 private:
  std::string unread_;
  std::optional<ProcessEnding> ended_;   // ended, not yet reaped
  std::optional<ProcessEnding> reaped_;  // what Reap told
  bool terminalClosed_ = false;
};

// Starts a ScriptedProgram for a run and keeps what the run asked for. program points to the
// one started; the run owns it.
struct ScriptedStart {
  ProgramStarter Starter() {
    return [this](const LaunchRequest& request, TerminalSize size, int inputFd) -> ProgramStart {
      requests.push_back(request);
      sizes.push_back(size);
      inputFds.push_back(inputFd);
      if (!failure.empty()) return {nullptr, failure};
      auto started = std::make_unique<ScriptedProgram>();
      program = started.get();
      return {std::move(started), {}};
    };
  }

  std::string failure;  // when set, the start fails with it
  ScriptedProgram* program = nullptr;
  std::vector<LaunchRequest> requests;
  std::vector<TerminalSize> sizes;
  std::vector<int> inputFds;
};

}  // namespace gandrola::testing

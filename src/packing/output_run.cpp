#include "packing/output_run.h"

#include <chrono>
#include <csignal>

#include "packing/command_line.h"
#include "platform/text.h"

namespace gandrola {

OutputRun::OutputRun(const LaunchRequest& request, Desktop& desktop, OutputPace pace, int inputFd,
                     const ProgramStarter& start)
    : request_(request),
      desktop_(desktop),
      pace_(pace),
      screen_(kScrollBackLines, kScreenColumns),
      reports_(ReportsOf(request.program)),
      counter_(reports_),
      listed_(ListedNames(request, reports_, inputFd)) {
  ProgramStart started = start(request_, {static_cast<unsigned short>(kScreenColumns), static_cast<unsigned short>(kScreenRows)}, inputFd);
  process_ = std::move(started.program);
  startFailure_ = std::move(started.failure);
}

std::string OutputRun::Title() const {
  return request_.title.empty() ? std::string(NamePart(request_.program)) : request_.title;
}

std::string OutputRun::CommandText() const {
  std::string text = QuoteArgument(request_.program);
  for (const std::string& argument : request_.arguments) {
    text += ' ';
    text += QuoteArgument(argument);
  }
  if (!request_.standardInput.empty()) {
    text += " < ";
    text += QuoteArgument(request_.standardInput);
  }
  return text;
}

int OutputRun::OutputFd() const { return WantsOutput() ? process_->TerminalFd() : -1; }

bool OutputRun::WantsOutput() const {
  // Only a change waits for the view: output that shows nothing (NULs, colour sequences) would
  // otherwise pause reading for a refresh that never comes, and the program would block.
  return process_ && process_->TerminalFd() >= 0 && !outputClosed_ &&
         (readSinceRefresh_ < pace_.bytesPerRefresh || !screen_.Changed());
}

void OutputRun::ReadOutput() {
  if (!WantsOutput()) return;
  buffer_.clear();
  switch (process_->Read(buffer_, pace_.readChunkBytes)) {
    case ReadResult::Data:
      screen_.Feed(buffer_);
      counter_.Feed(buffer_);
      readSinceRefresh_ += buffer_.size();
      break;
    case ReadResult::NothingYet: break;
    case ReadResult::Closed:
      // The terminal stays readable from now on; how the program ended comes from EndFd.
      outputClosed_ = true;
      break;
  }
}

int OutputRun::EndFd() const { return Running() ? process_->EndFd() : -1; }

void OutputRun::CheckEnded() {
  if (!Running() || !process_->Reap()) return;
  // What the program wrote before it ended is still in the terminal. Whatever it left behind may
  // write on, so only as much as the terminal holds is read.
  for (std::size_t drained = 0; drained < pace_.bytesPerRefresh;) {
    buffer_.clear();
    if (process_->Read(buffer_, pace_.readChunkBytes) != ReadResult::Data) break;
    screen_.Feed(buffer_);
    counter_.Feed(buffer_);
    drained += buffer_.size();
  }
  screen_.Finish();
  counter_.Feed("\n");
  process_->CloseTerminal();
  pendingInput_.clear();
  endedAt_ = std::chrono::steady_clock::now();
  if (reports_ != nullptr) {
    summary_ = SummaryText(ReadOutcome(ArchivePath(request_, reports_), listed_, request_.directory), counter_.Files(),
                           ElapsedSeconds());
  }
}

void OutputRun::SendLine(const std::string& text) {
  if (!Running()) return;
  pendingInput_ += text;
  pendingInput_ += '\r';
  WriteInput();
}

int OutputRun::InputFd() const { return Running() && !pendingInput_.empty() ? process_->TerminalFd() : -1; }

void OutputRun::WriteInput() {
  if (!Running()) return;
  pendingInput_.erase(0, process_->Write(pendingInput_));
}

void OutputRun::Stop() {
  if (!Running()) return;
  process_->SignalSession(stopping_ ? SIGKILL : SIGTERM);
  stopping_ = true;
}

void OutputRun::GraceOver() {
  if (Stopping()) process_->SignalSession(SIGKILL);
}

bool OutputRun::MayClose() {
  if (!Running()) {
    // What the program left running (nohup, a daemon of its own) ends with the window, as it
    // would with a terminal: nothing of the run is left behind.
    if (process_) process_->EndSession(std::chrono::milliseconds(kStopGraceMilliseconds));
    return true;
  }
  if (closesWhenEnded_) return false;
  if (!desktop_.Confirm(MessageKind::Confirmation, std::string(NamePart(request_.program)) +
                                                       " is still running.\r\rStop it and close the window?")) {
    return false;
  }
  closesWhenEnded_ = true;
  Stop();
  return false;
}

std::string OutputRun::StatusText() const {
  if (!process_) return startFailure_;
  const auto& ending = process_->Ending();
  if (!ending) return stopping_ ? "Stopping" : "Running";
  std::string text = DescribeEnding(*ending);
  if (!ending->bySignal) {
    if (const std::string_view meaning = ExitMeaningOf(reports_, ending->number); !meaning.empty()) {
      text += " (" + std::string(meaning) + ")";
    }
  }
  if (counter_.Warnings() > 0) text += ", " + WarningsText(counter_.Warnings());
  // An archiver may pass over a listed file without a word and still end with status 0.
  if (const auto listed = ListedCount(); listed && counter_.Files() < *listed) {
    text += ", " + std::to_string(counter_.Files()) + " of " + std::to_string(*listed) + " listed files reported";
  }
  return text;
}

std::string_view OutputRun::StateWord() const {
  if (Running()) return "running";
  const bool succeeded =
      process_ && process_->Ending() && !process_->Ending()->bySignal && process_->Ending()->number == 0;
  return succeeded ? "done" : "failed";
}

std::optional<std::size_t> OutputRun::ListedCount() const {
  if (reports_ == nullptr || listed_.empty()) return std::nullopt;
  return listed_.size();
}

std::string OutputRun::ProgressText() const {
  const auto listed = ListedCount();
  if (!listed) return {};
  return std::to_string(counter_.Files()) + " of " + std::to_string(*listed) + (*listed == 1 ? " file" : " files");
}

double OutputRun::ElapsedSeconds() const {
  return std::chrono::duration<double>(endedAt_.value_or(std::chrono::steady_clock::now()) - startedAt_).count();
}

}  // namespace gandrola

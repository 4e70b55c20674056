#include "packing/output_run.h"

#include <csignal>

#include "packing/command_line.h"
#include "platform/text.h"

namespace gandrola {

OutputRun::OutputRun(const LaunchRequest& request, Desktop& desktop, OutputPace pace)
    : request_(request), desktop_(desktop), pace_(pace), screen_(kScrollBackLines, kScreenColumns) {
  PtyStart start = PtyProcess::Start(request_, {static_cast<unsigned short>(kScreenColumns), 24});
  process_ = std::move(start.process);
  startFailure_ = std::move(start.failure);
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
  return text;
}

int OutputRun::OutputFd() const { return WantsOutput() ? process_->TerminalFd() : -1; }

bool OutputRun::WantsOutput() const {
  return process_ && process_->TerminalFd() >= 0 && !outputClosed_ && readSinceRefresh_ < pace_.bytesPerRefresh;
}

void OutputRun::ReadOutput() {
  if (!WantsOutput()) return;
  buffer_.clear();
  switch (process_->Read(buffer_, pace_.readChunkBytes)) {
    case ReadResult::Data:
      screen_.Feed(buffer_);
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
    drained += buffer_.size();
  }
  screen_.Finish();
  process_->CloseTerminal();
  pendingInput_.clear();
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
  process_->SignalGroup(stopping_ ? SIGKILL : SIGTERM);
  stopping_ = true;
}

void OutputRun::GraceOver() {
  if (Stopping()) process_->SignalGroup(SIGKILL);
}

bool OutputRun::MayClose() {
  if (!Running()) return true;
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
  if (const auto& ending = process_->Ending()) return DescribeEnding(*ending);
  return stopping_ ? "Stopping" : "Running";
}

}  // namespace gandrola

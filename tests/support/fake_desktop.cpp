/*
 * Scripted desktop for tests. Each Expect* call queues a Step holding the log line a dialog must
 * produce and the answer it gives. Each dialog method builds the same line and passes it to Take,
 * which logs it, pops the front step and compares the two. Expectations must therefore be queued
 * in the order the code under test opens its dialogs. Cursor, progress, launch and document calls
 * only record and never consume the script. The destructor fails the test for each step still
 * queued.
 */
#include "support/fake_desktop.h"

#include <gtest/gtest.h>

namespace gandrola::testing {
namespace {

// An unnamed enum value gives "?", so the log line still shows a mismatch.
std::string KindName(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error: return "Error";
    case MessageKind::Confirmation: return "Confirm";
    case MessageKind::Information: return "Information";
  }
  return "?";
}

// A confirmation is logged as it always was; a question of another kind says its kind.
std::string ConfirmLine(MessageKind kind, const std::string& text) {
  // A Confirmation gives "confirm: Delete?", while an Error question gives "confirm Error:
  // Delete?".
  return (kind == MessageKind::Confirmation ? "confirm: " : "confirm " + KindName(kind) + ": ") + text;
}

}  // namespace

FakeDesktop::~FakeDesktop() {
  for (const Step& step : script_) ADD_FAILURE() << "scripted dialog never came: " << step.expected;
}

void FakeDesktop::ExpectMessage(MessageKind kind, const std::string& text) {
  script_.push_back({"message " + KindName(kind) + ": " + text, false, std::nullopt});
}
void FakeDesktop::ExpectErrorBox(const std::string& text) {
  script_.push_back({"error box: " + text, false, std::nullopt});
}
void FakeDesktop::ExpectConfirm(const std::string& text, bool yes, MessageKind kind) {
  script_.push_back({ConfirmLine(kind, text), yes, std::nullopt});
}
void FakeDesktop::ExpectInputPrompt(const std::string& caption, std::optional<std::string> answer) {
  script_.push_back({"input prompt: " + caption, false, std::move(answer)});
}
void FakeDesktop::ExpectOpenFileDialog(std::optional<std::string> answer) {
  script_.push_back({"open dialog", false, std::move(answer)});
}
void FakeDesktop::ExpectSaveFileDialog(std::optional<std::string> answer) {
  script_.push_back({"save dialog", false, std::move(answer)});
}

// An unscripted dialog returns a default Step: yes is false and answer is nullopt, so the caller
// sees No or Cancel.
FakeDesktop::Step FakeDesktop::Take(const std::string& logLine) {
  log.push_back(logLine);
  if (script_.empty()) {
    ADD_FAILURE() << "unexpected dialog: " << logLine;
    return {};
  }
  Step step = std::move(script_.front());
  script_.pop_front();
  // On a mismatch the popped step's answer is still returned, so the steps after it stay aligned
  // with later dialogs.
  EXPECT_EQ(step.expected, logLine) << "a different dialog came than the script expected";
  return step;
}

void FakeDesktop::ShowMessage(MessageKind kind, const std::string& text) {
  Take("message " + KindName(kind) + ": " + text);
}
bool FakeDesktop::Confirm(MessageKind kind, const std::string& text) { return Take(ConfirmLine(kind, text)).yes; }
void FakeDesktop::ShowErrorBox(const std::string& text) { Take("error box: " + text); }

std::optional<std::string> FakeDesktop::InputPrompt(const std::string& caption, const std::string& label,
                                                    const std::string& text, std::size_t maxBytes) {
  inputPromptTexts.push_back(text);
  // Only the caption goes into the log line; the shown text is kept apart in inputPromptTexts.
  static_cast<void>(label);
  static_cast<void>(maxBytes);
  return Take("input prompt: " + caption).answer;
}
std::optional<std::string> FakeDesktop::OpenFileDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  return Take("open dialog").answer;
}
std::optional<std::string> FakeDesktop::SaveFileDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  return Take("save dialog").answer;
}

void FakeDesktop::SetCursor(Cursor newCursor) {
  cursor = newCursor;
  log.push_back(newCursor == Cursor::Hourglass ? "cursor hourglass" : "cursor default");
}

void FakeDesktop::BeginProgress(const std::string& caption, const std::string& label) {
  // Every earlier Begin must already have its End.
  EXPECT_EQ(progressBegun.size(), progressEnded) << "progress begun inside another";
  progressBegun.push_back(caption + ": " + label);
}

bool FakeDesktop::Progress(std::uint64_t done, std::uint64_t total) {
  EXPECT_EQ(progressBegun.size(), progressEnded + 1) << "progress outside its Begin and End";
  // With cancelAtProgressStep 3, steps 1 and 2 return true and step 3 and every later step return
  // false.
  progressSteps.push_back({done, total});
  // Once cancelled, it stays so, as a dialog's Cancel does.
  return cancelAtProgressStep == 0 || progressSteps.size() < cancelAtProgressStep;
}

void FakeDesktop::EndProgress() {
  EXPECT_EQ(progressBegun.size(), progressEnded + 1) << "progress ended that was not begun";
  // Each End is matched against progressBegun by count alone.
  ++progressEnded;
}

bool FakeDesktop::StartProgram(const LaunchRequest& request) {
  launches.push_back(request);
  log.push_back("start " + request.program);
  return startSucceeds;
}

bool FakeDesktop::OpenDocument(const std::string& path) {
  openedDocuments.push_back(path);
  log.push_back("open " + path);
  return openSucceeds;
}

}  // namespace gandrola::testing

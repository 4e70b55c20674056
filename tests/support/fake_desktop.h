#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace gandrola::testing {

// A desktop that answers every modal dialog from a script and records everything it is asked.
// A dialog that the script does not expect, or a scripted dialog that never came, fails the test.
class FakeDesktop : public Desktop {
 public:
  ~FakeDesktop() override;

  // Script, in the order the dialogs are to come. Texts are compared whole.
  void ExpectMessage(MessageKind kind, const std::string& text);
  void ExpectErrorBox(const std::string& text);
  // A question with Yes and No; a Confirmation unless kind says otherwise.
  void ExpectConfirm(const std::string& text, bool yes, MessageKind kind = MessageKind::Confirmation);
  void ExpectInputPrompt(const std::string& caption, std::optional<std::string> answer);
  void ExpectOpenFileDialog(std::optional<std::string> answer);
  void ExpectSaveFileDialog(std::optional<std::string> answer);
  // Whether every scripted dialog has come.
  bool ScriptDone() const { return script_.empty(); }

  void ShowMessage(MessageKind kind, const std::string& text) override;
  bool Confirm(MessageKind kind, const std::string& text) override;
  void ShowErrorBox(const std::string& text) override;
  std::optional<std::string> InputPrompt(const std::string& caption, const std::string& label, const std::string& text,
                                         std::size_t maxBytes) override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  bool ClipboardHasText() override { return clipboard.has_value(); }
  std::string ClipboardText() override { return clipboard.value_or(""); }
  // As on a real desktop, the text replaces everything the clipboard held.
  void SetClipboardText(const std::string& text) override {
    clipboard = text;
    clipboardUrls.reset();
  }
  bool ClipboardHasUrls() override { return clipboardUrls.has_value(); }
  std::vector<std::string> ClipboardUrls() override { return clipboardUrls.value_or(std::vector<std::string>{}); }
  void SetCursor(Cursor newCursor) override;
  std::vector<std::string> MountedVolumes() override { return volumes; }
  void BeginProgress(const std::string& caption, const std::string& label) override;
  bool Progress(std::uint64_t done, std::uint64_t total) override;
  void EndProgress() override;
  bool StartProgram(const LaunchRequest& request) override;
  bool OpenDocument(const std::string& path) override;

  // What was asked, in order: "error box: <text>", "message Information: <text>", "confirm: <text>" (a
  // Confirmation), "confirm Error: <text>", "cursor hourglass"...
  std::vector<std::string> log;
  Cursor cursor = Cursor::Default;
  std::optional<std::string> clipboard;                   // the text offered, if any
  std::optional<std::vector<std::string>> clipboardUrls;  // the URL list offered, if any
  std::vector<LaunchRequest> launches;
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<std::string> inputPromptTexts;  // the text each prompt was shown with
  std::vector<std::string> openedDocuments;
  std::vector<std::string> volumes = {"/"};  // the mount points, as the system lists them
  bool startSucceeds = true;
  bool openSucceeds = true;

  // Progress, kept apart from the log: a short piece of work shows none. Progress outside a Begin and
  // its End, or a Begin inside another, fails the test.
  struct ProgressStep {
    std::uint64_t done;
    std::uint64_t total;
  };
  std::vector<std::string> progressBegun;  // "<caption>: <label>" of each
  std::vector<ProgressStep> progressSteps;
  std::size_t progressEnded = 0;
  std::size_t cancelAtProgressStep = 0;  // the step, counted from 1, at which the user cancels; 0: never

 private:
  struct Step {
    std::string expected;  // the log line the dialog must make
    bool yes = false;
    std::optional<std::string> answer;
  };
  Step Take(const std::string& logLine);

  std::deque<Step> script_;
};

}  // namespace gandrola::testing

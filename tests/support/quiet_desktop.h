/*
 * A Desktop for tests with nothing behind it: each dialog returns nullopt, as if closed
 * unanswered, and the launch calls report success without doing anything. Its only state is the
 * public clipboard string, which a test may set before a run and read after it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace gandrola::testing {

// A desktop that shows nothing and answers every question with Yes or Cancel, never cancels a progress; its
// clipboard holds text.
class QuietDesktop : public Desktop {
 public:
  void ShowMessage(MessageKind, const std::string&) override {}
  bool Confirm(MessageKind, const std::string&) override { return true; }
  void ShowErrorBox(const std::string&) override {}
  std::optional<std::string> InputPrompt(const std::string&, const std::string&, const std::string&,
                                         std::size_t) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  // An empty string counts as no text, so setting the clipboard to "" makes it read as empty.
  bool ClipboardHasText() override { return !clipboard.empty(); }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  bool ClipboardHasUrls() override { return false; }
  std::vector<std::string> ClipboardUrls() override { return {}; }
  void SetCursor(Cursor) override {}
  // Reports a single volume, the root.
  std::vector<std::string> MountedVolumes() override { return {"/"}; }
  void BeginProgress(const std::string&, const std::string&) override {}
  bool Progress(std::uint64_t, std::uint64_t) override { return true; }
  void EndProgress() override {}
  bool StartProgram(const LaunchRequest&) override { return true; }
  bool OpenDocument(const std::string&) override { return true; }

  // Public, so a test can fill it beforehand or check what the code under test copied.
  std::string clipboard;
};

}  // namespace gandrola::testing

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gandrola {

enum class MessageKind { Error, Confirmation, Information };
enum class Cursor { Default, Hourglass };

// A modal file dialog. Texts as the program holds them; the dialog never changes the
// current directory.
struct FileDialogRequest {
  std::string title;
  std::string filter;  // "Description|*.a;*.b|Description|*.*"
  std::string defaultExtension;
  std::string initialDirectory;  // relative to the current directory
  std::string fileName;
  bool fileMustExist = false;
};

// A program started detached, without a shell.
struct LaunchRequest {
  std::string program;  // resolved path
  std::vector<std::string> arguments;
  std::string directory;
  std::string title;  // names the run in its window: the archiver and the pack name
  // A file the program reads as its standard input, relative to directory unless absolute; empty: its terminal.
  std::string standardInput = {};
};

// What the program asks of its desktop: messages, dialogs, the clipboard, the cursor and the
// starting of programs. Commands reach the user only through this seam.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // A modal message box with one OK button (Error or Information).
  virtual void ShowMessage(MessageKind kind, const std::string& text) = 0;
  // A modal question with Yes and No, titled and drawn as kind says (a Confirmation, or an Error that
  // offers to go on); true for Yes.
  virtual bool Confirm(MessageKind kind, const std::string& text) = 0;
  // The standard error box: title "Gandrola", the text and a full stop, one OK button.
  virtual void ShowErrorBox(const std::string& text) = 0;
  // A modal text prompt; the field's text on OK, nullopt on Cancel or close.
  virtual std::optional<std::string> InputPrompt(const std::string& caption, const std::string& label,
                                                 const std::string& text, std::size_t maxBytes) = 0;
  // The chosen file's full path, whole however long, or nullopt when the dialog was cancelled.
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) = 0;

  // Whether the clipboard offers text.
  virtual bool ClipboardHasText() = 0;
  // The clipboard's text; empty when it offers none.
  virtual std::string ClipboardText() = 0;
  // Puts text on the clipboard in place of everything it held.
  virtual void SetClipboardText(const std::string& text) = 0;
  // Whether the clipboard offers a list of URLs (text/uri-list: what file managers copy).
  virtual bool ClipboardHasUrls() = 0;
  // Those URLs in their order, each as its percent-encoded text; what they name is the caller's to decide.
  virtual std::vector<std::string> ClipboardUrls() = 0;

  // The mouse cursor of the whole application; setting the hourglass twice does not stack.
  virtual void SetCursor(Cursor cursor) = 0;

  // The root paths of the mounted volumes that can be browsed now, in no particular order.
  virtual std::vector<std::string> MountedVolumes() = 0;

  // A long piece of work the user can follow and cancel. Its window appears only once the work has
  // taken a while (a short one shows nothing) and is modal: no other command starts meanwhile.
  virtual void BeginProgress(const std::string& caption, const std::string& label) = 0;
  // How far the work has come, done of total (done may pass total: a file can grow while read); the
  // user's input is handled here while the window shows. false once the user cancelled.
  virtual bool Progress(std::uint64_t done, std::uint64_t total) = 0;
  virtual void EndProgress() = 0;

  // Starts a program and does not wait for it; false when it could not be started.
  virtual bool StartProgram(const LaunchRequest& request) = 0;
  // Opens a file with the application the desktop associates with it; false on refusal.
  virtual bool OpenDocument(const std::string& path) = 0;
};

// Progress from here to the end of the scope, however the work ends.
class ProgressScope {
 public:
  ProgressScope(Desktop& desktop, const std::string& caption, const std::string& label) : desktop_(desktop) {
    desktop_.BeginProgress(caption, label);
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  ~ProgressScope() { desktop_.EndProgress(); }

 private:
  Desktop& desktop_;
};

}  // namespace gandrola

#pragma once

#include <QElapsedTimer>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/built_on_first_use.h"
#include "platform/desktop.h"

class QProgressDialog;
class QSize;
class QString;
class QWidget;

namespace gandrola {

class ClipboardOffer;

// The desktop seam on Qt: message boxes, dialogs, clipboard, cursor, program start (in the
// output window of the companion program).
class QtDesktop : public Desktop {
 public:
  QtDesktop();
  ~QtDesktop() override;

  // Dialogs are shown over parent (the main window, once there is one).
  void SetDialogParent(QWidget* parent) { parent_ = parent; }
  // The companion program that shows a started program's output window; when empty,
  // kOutputWindowProgram beside the running executable.
  void SetOutputWindowProgram(std::string path) { outputWindowProgram_ = std::move(path); }

  void ShowMessage(MessageKind kind, const std::string& text) override;
  bool Confirm(MessageKind kind, const std::string& text) override;
  void ShowErrorBox(const std::string& text) override;
  std::optional<std::string> InputPrompt(const std::string& caption, const std::string& label, const std::string& text,
                                         std::size_t maxBytes) override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  bool ClipboardHasText() override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  bool ClipboardHasUrls() override;
  std::vector<std::string> ClipboardUrls() override;
  void SetCursor(Cursor cursor) override;
  std::vector<std::string> MountedVolumes() override;
  void BeginProgress(const std::string& caption, const std::string& label) override;
  bool Progress(std::uint64_t done, std::uint64_t total) override;
  void EndProgress() override;
  bool StartProgram(const LaunchRequest& request) override;
  bool OpenDocument(const std::string& path) override;

 private:
  QWidget* parent_ = nullptr;
  std::string outputWindowProgram_;
  // Watched from the first question on: the clipboard's owner is never waited for.
  BuiltOnFirstUse<ClipboardOffer> clipboardOffer_;
  // The progress of the work under way, if any.
  std::unique_ptr<QProgressDialog> progress_;
  bool progressCursorSet_ = false;
  QElapsedTimer sinceLoopTurned_;
};

// Moves a window to the middle of the primary screen's free area.
void CentreOnScreen(QWidget& window);

// Fixes the size of a window that the user cannot resize: designed, or larger where its contents or
// the title in its title bar need more room (a larger font or scale), so that no text is cut off.
void FixSize(QWidget& window, QSize designed);

// Conversions between the core's byte texts and Qt's strings.
QString ToQString(std::string_view bytes);
std::string ToBytes(const QString& text);

}  // namespace gandrola

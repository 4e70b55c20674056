#include "platform/qt/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QScreen>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "platform/detached_start.h"
#include "platform/file_filter.h"
#include "platform/qt/qt_clipboard_offer.h"
#include "platform/output_window_arguments.h"
#include "platform/text.h"

namespace gandrola {
namespace {

// The steps of a progress bar: fine enough that it moves, and that the input is handled (on each
// change of its value), every few megabytes of a file of gigabytes.
constexpr int kProgressSteps = 1000;

// A short piece of work shows no progress window.
constexpr int kProgressShownAfterMs = 500;

// Before the progress shows, the work still lets the event loop turn this often, so that the
// windows repaint; the user's input waits until the work is done, as the modal dialog would keep it.
constexpr int kLoopTurnEveryMs = 20;

// "Description|*.a;*.b|..." as Qt's "Description (*.a *.b);;..." filter list.
QString QtFilter(const std::string& filterText) {
  QStringList filters;
  for (const FileFilter& filter : ParseFilterText(filterText)) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << ToQString(pattern);
    filters << ToQString(filter.description) + " (" + patterns.join(' ') + ")";
  }
  return filters.join(";;");
}

// A dialog is used with the default cursor, also while a command shows the hourglass (a message in the middle
// of a load, say); the hourglass is back when the dialog closes.
class DefaultCursorWhileOpen {
 public:
  DefaultCursorWhileOpen() : covers_(QApplication::overrideCursor() != nullptr) {
    if (covers_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  DefaultCursorWhileOpen(const DefaultCursorWhileOpen&) = delete;
  DefaultCursorWhileOpen& operator=(const DefaultCursorWhileOpen&) = delete;
  ~DefaultCursorWhileOpen() {
    if (covers_) QApplication::restoreOverrideCursor();
  }

 private:
  bool covers_;
};

std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& request,
                                         QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, ToQString(request.title), ToQString(request.initialDirectory), QtFilter(request.filter));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  // The program's descriptions name their patterns already ("Gandrola-list (*.gdl)"): the ones
  // appended for Qt to read are not shown a second time.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the program asks itself
  if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
  const DefaultCursorWhileOpen defaultCursor;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Whole: a path cut to the program's text length would name another file; the caller decides.
  return ToBytes(dialog.selectedFiles().constFirst());
}

// A modal message box. Its text is plain: a file name holding "<" is no markup. Qt's labels break
// lines only at LF, while the program ends them with CR.
QMessageBox::StandardButton ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const std::string& text, QMessageBox::StandardButtons buttons,
                                    const QString& suffix = {}) {
  QString shown = ToQString(text);
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  QMessageBox box(icon, title, shown + suffix, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  const DefaultCursorWhileOpen defaultCursor;
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The box of a message of kind: its title and icon.
QMessageBox::StandardButton ShowBox(QWidget* parent, MessageKind kind, const std::string& text,
                                    QMessageBox::StandardButtons buttons) {
  switch (kind) {
    case MessageKind::Information: return ShowBox(parent, QMessageBox::Information, "Information", text, buttons);
    case MessageKind::Confirmation: return ShowBox(parent, QMessageBox::Question, "Confirm", text, buttons);
    case MessageKind::Error: break;
  }
  return ShowBox(parent, QMessageBox::Critical, "Error", text, buttons);
}

}  // namespace

void CentreOnScreen(QWidget& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    window.move(screen->availableGeometry().center() - window.rect().center());
  }
}

void FixSize(QWidget& window, QSize designed) {
  // The window manager draws the title in a bold face, beside an icon and up to three buttons about
  // as high as a line of it, with some room around each.
  QFont titleFont = window.font();
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  const int titleWidth = title.horizontalAdvance(window.windowTitle()) + 8 * title.height();
  window.setFixedSize(designed.expandedTo(window.minimumSizeHint()).expandedTo(QSize(titleWidth, 0)));
}

QString ToQString(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) { return text.toUtf8().toStdString(); }

QtDesktop::QtDesktop() : clipboardOffer_([] { return std::make_unique<ClipboardOffer>(); }) {}

QtDesktop::~QtDesktop() = default;

void QtDesktop::ShowMessage(MessageKind kind, const std::string& text) {
  ShowBox(parent_, kind, text, QMessageBox::Ok);
}

bool QtDesktop::Confirm(MessageKind kind, const std::string& text) {
  return ShowBox(parent_, kind, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtDesktop::ShowErrorBox(const std::string& text) {
  ShowBox(parent_, QMessageBox::Critical, "Gandrola", text, QMessageBox::Ok, ".");
}

std::optional<std::string> QtDesktop::InputPrompt(const std::string& caption, const std::string& label,
                                                  const std::string& text, std::size_t maxBytes) {
  QInputDialog dialog(parent_);
  dialog.setWindowTitle(ToQString(caption));
  dialog.setLabelText(ToQString(label));
  dialog.setTextValue(ToQString(text));
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    // The limit counts bytes: a field never holds more than the line may.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, maxBytes](const QString& edited) {
      const std::string bytes = ToBytes(edited);
      if (bytes.size() > maxBytes) field->setText(ToQString(CutText(bytes, maxBytes)));
    });
    // Wide enough to show the whole text with room to type, up to half the screen.
    const QFontMetrics metrics = field->fontMetrics();
    const int wanted = metrics.horizontalAdvance(field->text()) + 10 * metrics.averageCharWidth();
    const QScreen* screen = QGuiApplication::primaryScreen();
    field->setMinimumWidth(screen != nullptr ? qMin(wanted, screen->availableGeometry().width() / 2) : wanted);
  }
  const DefaultCursorWhileOpen defaultCursor;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return CutText(ToBytes(dialog.textValue()), maxBytes);
}

std::optional<std::string> QtDesktop::OpenFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDesktop::SaveFileDialog(const FileDialogRequest& request) {
  return RunFileDialog(parent_, request, QFileDialog::AcceptSave);
}

// Qt counts a URL list as text too; here text is what the clipboard offers as text/plain.
bool QtDesktop::ClipboardHasText() { return clipboardOffer_.Get().HasText(); }

std::string QtDesktop::ClipboardText() {
  if (!ClipboardHasText()) return {};
  return ToBytes(QGuiApplication::clipboard()->text());
}

void QtDesktop::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

bool QtDesktop::ClipboardHasUrls() { return clipboardOffer_.Get().HasUrls(); }

std::vector<std::string> QtDesktop::ClipboardUrls() {
  std::vector<std::string> urls;
  if (!ClipboardHasUrls()) return urls;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return urls;
  for (const QUrl& url : data->urls()) urls.push_back(url.toEncoded().toStdString());
  return urls;
}

void QtDesktop::SetCursor(Cursor cursor) {
  if (cursor == Cursor::Hourglass) {
    if (QApplication::overrideCursor() == nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

std::vector<std::string> QtDesktop::MountedVolumes() {
  std::vector<std::string> rootPaths;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) rootPaths.push_back(ToBytes(volume.rootPath()));
  }
  return rootPaths;
}

void QtDesktop::BeginProgress(const std::string& caption, const std::string& label) {
  EndProgress();
  progress_ = std::make_unique<QProgressDialog>(ToQString(label), "Cancel", 0, kProgressSteps, parent_);
  progress_->setObjectName("ProgressDlg");
  progress_->setWindowTitle(ToQString(caption));
  // Modal: while it handles input, no other command can start.
  progress_->setWindowModality(Qt::ApplicationModal);
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  progress_->setMinimumDuration(kProgressShownAfterMs);
  progress_->setValue(0);  // starts the clock: shown once the work has taken that long
  sinceLoopTurned_.start();
}

bool QtDesktop::Progress(std::uint64_t done, std::uint64_t total) {
  if (!progress_) return true;
  const std::uint64_t reached = total == 0 ? 1 : std::min(done, total);
  const auto value = static_cast<int>(reached * kProgressSteps / std::max<std::uint64_t>(total, 1));
  // Shown and modal, the dialog handles the input on each change of its value: Cancel works.
  progress_->setValue(value);
  if (!progress_->isVisible() && sinceLoopTurned_.hasExpired(kLoopTurnEveryMs)) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLoopTurned_.start();
  }
  if (progress_->isVisible() && !progressCursorSet_) {
    // Over the hourglass of the work: the Cancel button is there to be clicked.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    progressCursorSet_ = true;
  }
  return !progress_->wasCanceled();
}

void QtDesktop::EndProgress() {
  if (std::exchange(progressCursorSet_, false)) QApplication::restoreOverrideCursor();
  progress_.reset();
}

bool QtDesktop::StartProgram(const LaunchRequest& request) {
  // Bytes all the way: a directory, an argument or the companion's own path that is not UTF-8
  // would not survive a QString. Detached: the window and its archiver live on when Gandrola
  // quits.
  const std::string companion = outputWindowProgram_.empty()
                                    ? ExecutableDirectory() + '/' + std::string(kOutputWindowProgram)
                                    : outputWindowProgram_;
  // The list is opened now, so that a later pack run that replaces it cannot change what this one reads.
  return StartDetached(companion, OutputWindowArguments(request),
                       request.standardInput.empty() ? std::string() : StandardInputPath(request))
      .empty();
}

bool QtDesktop::OpenDocument(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

}  // namespace gandrola

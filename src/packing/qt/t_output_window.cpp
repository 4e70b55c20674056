/*
 * Shows one archiver run in a Qt window. The run owns the program and its terminal. The window
 * watches the terminal and end descriptors with socket notifiers, or polls on a timer when there
 * is no end descriptor. It hands each event to the run, then calls FollowRun to bring notifiers,
 * timers, buttons and labels in line with the run's state. Screen changes are not drawn on each
 * read: a single-shot refresh timer gathers them, and Refresh puts the screen's update into the
 * view. When the run ends, ShowProgress shows the summary once and, if the window is not active,
 * sends a desktop notification.
 */
#include "packing/qt/t_output_window.h"

#include <QCloseEvent>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "platform/qt/qt_desktop.h"
#include "platform/text.h"

namespace gandrola {
namespace {

// Without a descriptor that tells of the program's end, this is how often the window looks.
constexpr int kEndPollMilliseconds = 100;
// The elapsed time shows whole seconds.
constexpr int kClockMilliseconds = 1000;

// Parented to the window, so Qt deletes it with the window; it is created stopped.
QTimer* MakeTimer(QObject* parent, int milliseconds, bool singleShot) {
  auto* timer = new QTimer(parent);
  timer->setInterval(milliseconds);
  timer->setSingleShot(singleShot);
  return timer;
}

// The lines that ended replace the view's last line, which was the line then in progress; then
// the oldest lines beyond the scroll-back go, in one cut: the view's own block limit cuts line by
// line, several times slower.
void ShowUpdate(QPlainTextEdit* view, const ScreenUpdate& update) {
  QScrollBar* bar = view->verticalScrollBar();
  // A reader who scrolled up keeps their place, while one at the bottom keeps seeing new output.
  const bool followingTheEnd = bar->value() == bar->maximum();
  QString text;
  for (const std::string& line : update.endedLines) text += ToQString(line) + '\n';
  text += ToQString(update.currentLine);
  QTextCursor cursor(view->document());
  cursor.movePosition(QTextCursor::End);
  // Selects the last block, the old line in progress. With the view "a\nb", ended lines {"b!",
  // "c"} and current "d", the view becomes "a\nb!\nc\nd".
  cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(text);
  // The line in progress is one more block.
  const int excess = view->blockCount() - static_cast<int>(kScrollBackLines) - 1;
  if (excess > 0) {
    cursor.movePosition(QTextCursor::Start);
    cursor.setPosition(view->document()->findBlockByNumber(excess).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
  if (followingTheEnd) bar->setValue(bar->maximum());
}

}  // namespace

// Controls and timers exist before StartWatching and FollowRun, which start timers and set every
// control. The clock runs only for a run that is running.
TOutputWindow::TOutputWindow(const LaunchRequest& request, Desktop& desktop, int inputFd, QWidget* parent)
    : QMainWindow(parent), run_(request, desktop, {}, inputFd) {
  setObjectName("OutputWindow");
  setWindowTitle(ToQString(run_.Title()));
  BuildControls();
  refreshTimer_ = MakeTimer(this, kRefreshMilliseconds, true);
  graceTimer_ = MakeTimer(this, kStopGraceMilliseconds, true);
  endPollTimer_ = MakeTimer(this, kEndPollMilliseconds, false);
  clockTimer_ = MakeTimer(this, kClockMilliseconds, false);
  connect(clockTimer_, &QTimer::timeout, this, &TOutputWindow::ShowProgress);
  if (run_.Running()) clockTimer_->start();
  connect(refreshTimer_, &QTimer::timeout, this, &TOutputWindow::Refresh);
  // When the stop grace time runs out the run is told so, and the window follows its new state.
  connect(graceTimer_, &QTimer::timeout, this, [this] {
    run_.GraceOver();
    FollowRun();
  });
  // Each poll asks the run whether the program ended, then refreshes.
  connect(endPollTimer_, &QTimer::timeout, this, [this] {
    run_.CheckEnded();
    Refresh();
  });
  StartWatching();
  FollowRun();
}

TOutputWindow::~TOutputWindow() = default;

void TOutputWindow::BuildControls() {
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  // A word or directory that is not UTF-8 shows its bytes: the run uses them as they are.
  commandLabel_ = new QLabel(ToQString(ShowingInvalidBytes(run_.CommandText())), this);
  commandLabel_->setObjectName("CommandLabel");
  commandLabel_->setFont(fixed);
  commandLabel_->setWordWrap(true);
  commandLabel_->setTextFormat(Qt::PlainText);
  commandLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  directoryLabel_ = new QLabel("in " + ToQString(ShowingInvalidBytes(run_.Directory())), this);
  directoryLabel_->setObjectName("DirectoryLabel");
  directoryLabel_->setTextFormat(Qt::PlainText);

  outputView_ = new QPlainTextEdit(this);
  outputView_->setObjectName("OutputView");
  outputView_->setAccessibleName("Output");
  outputView_->setReadOnly(true);
  outputView_->setUndoRedoEnabled(false);
  outputView_->setFont(fixed);
  outputView_->setLineWrapMode(QPlainTextEdit::NoWrap);

  statusLabel_ = new QLabel(this);
  // No accessible name of its own: assistive technology reads how the run ended.
  statusLabel_->setObjectName("StatusLabel");
  statusLabel_->setTextFormat(Qt::PlainText);
  statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusLabel_->setWordWrap(true);

  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName("ProgressBar");
  progressBar_->setAccessibleName("Progress");
  progressBar_->setTextVisible(false);
  progressLabel_ = new QLabel(this);
  progressLabel_->setObjectName("ProgressLabel");
  progressLabel_->setTextFormat(Qt::PlainText);
  summaryLabel_ = new QLabel(this);
  summaryLabel_->setObjectName("SummaryLabel");
  summaryLabel_->setTextFormat(Qt::PlainText);
  summaryLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  summaryLabel_->setWordWrap(true);
  summaryLabel_->hide();

  auto* inputLabel = new QLabel("&Input:", this);
  inputEdit_ = new QLineEdit(this);
  inputEdit_->setObjectName("InputEdit");
  inputEdit_->setToolTip("Text for the archiver's questions; Enter sends it");
  inputLabel->setBuddy(inputEdit_);
  sendBtn_ = new QPushButton("S&end", this);
  sendBtn_->setObjectName("SendBtn");
  stopBtn_ = new QPushButton("&Stop", this);
  stopBtn_->setObjectName("StopBtn");
  stopBtn_->setToolTip("End the archiver");
  closeBtn_ = new QPushButton("&Close", this);
  closeBtn_->setObjectName("CloseBtn");

  auto* inputRow = new QHBoxLayout;
  inputRow->addWidget(inputLabel);
  inputRow->addWidget(inputEdit_, 1);
  inputRow->addWidget(sendBtn_);
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(progressBar_, 1);
  progressRow->addWidget(progressLabel_);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(statusLabel_, 1);
  buttonRow->addWidget(stopBtn_);
  buttonRow->addWidget(closeBtn_);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(commandLabel_);
  layout->addWidget(directoryLabel_);
  layout->addWidget(outputView_, 1);
  layout->addLayout(progressRow);
  layout->addWidget(summaryLabel_);
  layout->addLayout(inputRow);
  layout->addLayout(buttonRow);

  connect(inputEdit_, &QLineEdit::returnPressed, this, &TOutputWindow::SendBtnClick);
  connect(sendBtn_, &QPushButton::clicked, this, &TOutputWindow::SendBtnClick);
  connect(stopBtn_, &QPushButton::clicked, this, [this] {
    run_.Stop();
    FollowRun();
  });
  connect(closeBtn_, &QPushButton::clicked, this, &TOutputWindow::close);

  // A terminal's width of the fixed font and a screenful of lines.
  const QFontMetrics metrics(fixed);
  // Room for kScreenColumns plus 4 wide characters and 30 lines, with margins for the labels and
  // rows.
  resize(metrics.horizontalAdvance(QString(static_cast<int>(kScreenColumns) + 4, 'M')) + 40,
         metrics.lineSpacing() * 30 + 120);
  inputEdit_->setFocus();
}

void TOutputWindow::StartWatching() {
  // A run that never started gets no notifiers and no polling.
  if (!run_.Started()) return;
  const int terminal = run_.OutputFd();
  // One terminal descriptor serves both ways: read for output and write for input.
  outputNotifier_ = std::make_unique<QSocketNotifier>(terminal, QSocketNotifier::Read);
  inputNotifier_ = std::make_unique<QSocketNotifier>(terminal, QSocketNotifier::Write);
  connect(outputNotifier_.get(), &QSocketNotifier::activated, this, [this] {
    run_.ReadOutput();
    FollowRun();
  });
  connect(inputNotifier_.get(), &QSocketNotifier::activated, this, [this] {
    run_.WriteInput();
    FollowRun();
  });
  if (run_.EndFd() >= 0) {
    endNotifier_ = std::make_unique<QSocketNotifier>(run_.EndFd(), QSocketNotifier::Read);
    connect(endNotifier_.get(), &QSocketNotifier::activated, this, [this] {
      run_.CheckEnded();
      Refresh();
    });
  } else {
    endPollTimer_->start();
  }
}

// Runs after every event and sets everything from the run's state, so calling it again changes
// nothing. Starting the refresh timer only when it is idle turns several reads within
// kRefreshMilliseconds into one redraw.
void TOutputWindow::FollowRun() {
  const bool running = run_.Running();
  // Disabled before the run closes a descriptor, never watched again after.
  if (outputNotifier_) outputNotifier_->setEnabled(run_.OutputFd() >= 0);
  if (inputNotifier_) inputNotifier_->setEnabled(run_.InputFd() >= 0);
  if (endNotifier_) endNotifier_->setEnabled(run_.EndFd() >= 0);
  if (!running) endPollTimer_->stop();
  if (run_.Screen().Changed() && !refreshTimer_->isActive()) refreshTimer_->start();
  if (run_.Stopping() && !graceTimer_->isActive()) graceTimer_->start();
  if (!running) graceTimer_->stop();

  statusLabel_->setText(ToQString(run_.StatusText()));
  ShowProgress();
  inputEdit_->setEnabled(running);
  sendBtn_->setEnabled(running);
  stopBtn_->setEnabled(running);
  // A run set to close when it ends closes the window here.
  if (!running && run_.ClosesWhenEnded()) close();
}

void TOutputWindow::Refresh() {
  if (run_.Screen().Changed()) ShowUpdate(outputView_, run_.Screen().TakeUpdate());
  // Tells the run the screen was drawn, even when nothing had changed.
  run_.Refreshed();
  FollowRun();
}

// Runs on each clock tick and from each FollowRun.
void TOutputWindow::ShowProgress() {
  const auto listed = run_.ListedCount();
  const bool running = run_.Running();
  if (listed) {
    // The range is clamped to INT_MAX. The value is clamped to the listed count, so more reports
    // than names shows a full bar.
    progressBar_->setRange(0, static_cast<int>(std::min<std::size_t>(*listed, INT_MAX)));
    progressBar_->setValue(static_cast<int>(std::min(run_.FilesReported(), *listed)));
  } else {
    // Busy while it runs; nothing is guessed.
    progressBar_->setRange(0, running ? 0 : 1);
    progressBar_->setValue(running ? 0 : 1);
  }
  const std::string count = run_.ProgressText();
  const std::string time = ElapsedText(run_.ElapsedSeconds());
  progressLabel_->setText(ToQString(count.empty() ? time : count + ", " + time));
  setWindowTitle(ToQString(run_.Title() + " - " + std::string(run_.StateWord())));
  // endShown_ makes the end handling happen once; a run that never started has no end to show.
  if (running || endShown_ || !run_.Started()) return;
  endShown_ = true;
  clockTimer_->stop();
  if (!run_.Summary().empty()) {
    summaryLabel_->setText(ToQString(run_.Summary()));
    summaryLabel_->show();
  }
  NotifyEnd();
}

void TOutputWindow::NotifyEnd() {
  // The notification goes out only when the window is not the active one and a session bus is
  // connected.
  if (isActiveWindow()) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage notify = QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                       "org.freedesktop.Notifications", "Notify");
  const QString body = ToQString(run_.Summary().empty() ? run_.StatusText() : run_.Summary());
  notify << QString("Gandrola") << 0u << QString("gandrola") << ToQString(run_.Title() + " " + std::string(run_.StateWord()))
         << body << QStringList() << QVariantMap() << -1;
  // Sent without waiting for an answer: without a notification service nothing waits or fails.
  bus.send(notify);
}

void TOutputWindow::SendBtnClick() {
  // The field's text goes to the run as bytes, and the field is cleared.
  run_.SendLine(ToBytes(inputEdit_->text()));
  inputEdit_->clear();
  FollowRun();
}

void TOutputWindow::closeEvent(QCloseEvent* event) {
  // The run decides whether the window may close. When it refuses, the close is ignored and
  // FollowRun shows whatever state the run is now in.
  if (run_.MayClose()) {
    event->accept();
    return;
  }
  event->ignore();
  FollowRun();
}

}  // namespace gandrola

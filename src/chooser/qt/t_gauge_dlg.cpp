#include "chooser/qt/t_gauge_dlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "chooser/chooser_logic.h"
#include "platform/qt/qt_desktop.h"
#include "platform/show_errors.h"

namespace gandrola {

TGaugeDlg::TGaugeDlg(ChooserLogic& logic, Desktop& desktop, QWidget* parent)
    : QDialog(parent), logic_(logic), desktop_(desktop) {
  setObjectName("GaugeDlg");
  setWindowTitle("Adding files...");
  // A fixed border with a title only: no window menu, no minimise or maximise box, no close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  move(200, 100);

  auto* bevel1 = new QFrame(this);
  bevel1->setObjectName("Bevel1");
  bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* actionText = new QLabel("Scanning for Selected Files: ", bevel1);
  actionText->setObjectName("ActionText");
  actionText->setAlignment(Qt::AlignCenter);
  gauge_ = new QProgressBar(bevel1);
  gauge_->setObjectName("Gauge");
  gauge_->setAccessibleName("Scanning for Selected Files");
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  gauge_->setAlignment(Qt::AlignCenter);
  // Blue in every style: the styles draw the bar in their own colours otherwise.
  gauge_->setStyleSheet(
      "QProgressBar { border: 1px solid palette(dark); background: palette(base); text-align: center; }"
      "QProgressBar::chunk { background-color: blue; }");

  auto* inner = new QVBoxLayout(bevel1);
  inner->setContentsMargins(8, 4, 8, 6);
  inner->addWidget(actionText);
  inner->addWidget(gauge_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addWidget(bevel1);
  FixSize(*this, {233, 73});

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setSingleShot(true);
  timer1_->setInterval(1);
  connect(timer1_, &QTimer::timeout, this, [this] { RunShowingErrors(desktop_, [this] { logic_.Timer1Timer(); }); });
}

// The tick's adding holds the event loop until it is done: the timer starts once the dialog has been
// painted, so that the user sees it whole, not a blank window, while the files are added.
void TGaugeDlg::SetTimerEnabled(bool enabled) {
  startWhenPainted_ = enabled;
  timer1_->stop();
  if (enabled) update();
}

void TGaugeDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (std::exchange(startWhenPainted_, false)) timer1_->start();
}

// The user's input waits until the adding is done, as if the loop were held; the rest of the
// windows repaint meanwhile.
void TGaugeDlg::ShowProgress(int percent) {
  gauge_->setValue(percent);
  gauge_->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Once per showing, when it appears: a window manager that never activates the dialog must not
// leave the adding undone.
void TGaugeDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  RunShowingErrors(desktop_, [this] { logic_.GaugeFormActivate(); });
}

// The dialog has no way to be closed by the user: Escape must not hide it while the adding is pending.
void TGaugeDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace gandrola

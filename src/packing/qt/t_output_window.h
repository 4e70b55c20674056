#pragma once

#include <QMainWindow>
#include <memory>

#include "packing/output_run.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSocketNotifier;
class QTimer;

namespace gandrola {

// The archiver's own window: the program and its arguments, its output as it comes, how it
// ended, Stop, and an input line for its questions. Watches the run's descriptors and timers,
// forwards them to OutputRun and shows its state.
class TOutputWindow : public QMainWindow {
  Q_OBJECT

 public:
  // inputFd as OutputRun takes it.
  TOutputWindow(const LaunchRequest& request, Desktop& desktop, int inputFd = -1, QWidget* parent = nullptr);
  ~TOutputWindow() override;

  const OutputRun& Run() const { return run_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void StartWatching();
  // After every event: the descriptors watched, the timers, the controls, closing at the end.
  void FollowRun();
  void Refresh();
  void SendBtnClick();
  // The bar, the count, the time, the title's state word and, at the end, the summary.
  void ShowProgress();
  // A desktop notification when the run ends while the window is not active.
  void NotifyEnd();

  OutputRun run_;
  QLabel* commandLabel_ = nullptr;
  QLabel* directoryLabel_ = nullptr;
  QPlainTextEdit* outputView_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QLabel* summaryLabel_ = nullptr;
  bool endShown_ = false;
  QLineEdit* inputEdit_ = nullptr;
  QPushButton* sendBtn_ = nullptr;
  QPushButton* stopBtn_ = nullptr;
  QPushButton* closeBtn_ = nullptr;
  std::unique_ptr<QSocketNotifier> outputNotifier_;
  std::unique_ptr<QSocketNotifier> inputNotifier_;
  std::unique_ptr<QSocketNotifier> endNotifier_;
  QTimer* refreshTimer_ = nullptr;
  QTimer* graceTimer_ = nullptr;
  QTimer* endPollTimer_ = nullptr;
  QTimer* clockTimer_ = nullptr;
};

}  // namespace gandrola

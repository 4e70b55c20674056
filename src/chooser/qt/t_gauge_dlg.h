#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

namespace gandrola {

class ChooserLogic;
class Desktop;

// "Adding files...": the gauge and the one-shot timer whose tick does the adding; forwards its activation and the
// tick to ChooserLogic.
class TGaugeDlg : public QDialog {
  Q_OBJECT

 public:
  TGaugeDlg(ChooserLogic& logic, Desktop& desktop, QWidget* parent = nullptr);

  void SetTimerEnabled(bool enabled);
  // Sets the gauge and paints it at once; the event loop turns, without the user's input.
  void ShowProgress(int percent);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ChooserLogic& logic_;
  Desktop& desktop_;
  QProgressBar* gauge_ = nullptr;
  QTimer* timer1_ = nullptr;
  bool startWhenPainted_ = false;
};

}  // namespace gandrola

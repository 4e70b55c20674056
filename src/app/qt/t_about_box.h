#pragma once

#include <QDialog>

namespace gandrola {

// "What About Gandrola ??": the program's name and version, centred on the screen.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OKButtonClick() { accept(); }
};

}  // namespace gandrola

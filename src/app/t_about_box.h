#pragma once

#include <QDialog>

namespace gandrola {

// "What About Gandrola ??": the program's name and version.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

 private:
  void OKButtonClick() { accept(); }
};

}  // namespace gandrola

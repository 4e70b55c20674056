#pragma once

#include <QDialog>

namespace gandrola {

// "Gandrola Options": an empty shell until its subsystem arrives.
class TOptionsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TOptionsDlg(QWidget* parent = nullptr);
};

}  // namespace gandrola

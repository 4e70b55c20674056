#pragma once

#include <QDialog>

namespace gandrola {

// "Adding files...": an empty shell until its subsystem arrives.
class TGaugeDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TGaugeDlg(QWidget* parent = nullptr);
};

}  // namespace gandrola

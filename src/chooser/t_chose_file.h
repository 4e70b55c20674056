#pragma once

#include <QDialog>

namespace gandrola {

// "Choose file(s) for List": an empty shell until its subsystem arrives.
class TChoseFile : public QDialog {
  Q_OBJECT

 public:
  explicit TChoseFile(QWidget* parent = nullptr);
};

}  // namespace gandrola

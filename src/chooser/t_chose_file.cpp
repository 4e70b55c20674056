#include "chooser/t_chose_file.h"

namespace gandrola {

TChoseFile::TChoseFile(QWidget* parent) : QDialog(parent) {
  setObjectName("ChoseFile");
  setWindowTitle("Choose file(s) for List");
}

}  // namespace gandrola

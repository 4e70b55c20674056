/*
 * Builds the options dialog, which sets only its object name and window title.
 */
#include "settings/t_options_dlg.h"

namespace gandrola {

TOptionsDlg::TOptionsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("OptionsDlg");
  setWindowTitle("Gandrola Options");
}

}  // namespace gandrola

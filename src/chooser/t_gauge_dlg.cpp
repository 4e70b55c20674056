/*
 * Builds the dialog with only its object name and window title set.
 */
#include "chooser/t_gauge_dlg.h"

namespace gandrola {

TGaugeDlg::TGaugeDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("GaugeDlg");
  setWindowTitle("Adding files...");
}

}  // namespace gandrola

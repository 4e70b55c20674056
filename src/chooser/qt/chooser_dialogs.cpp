#include "chooser/qt/chooser_dialogs.h"

#include <memory>

#include "chooser/qt/t_chose_file.h"
#include "chooser/qt/t_gauge_dlg.h"

namespace gandrola {

ChooserDialogs::ChooserDialogs(PackState& state, PackageList& list, FileSystem& fs, Desktop& desktop,
                               std::function<void()> updateStatus, QWidget& mainWindow)
    : mainWindow_(mainWindow),
      logic_(state, list, fs, desktop, *this, std::move(updateStatus)),
      browsing_(fs, desktop),
      chooser_([this, &fs, &desktop] {
        return std::make_unique<TChoseFile>(logic_, browsing_, fs, desktop, &mainWindow_);
      }),
      gauge_([this, &desktop] { return std::make_unique<TGaugeDlg>(logic_, desktop, &mainWindow_); }) {}

// The dialogs go before the logic and the browsing they call, as the members are declared.
ChooserDialogs::~ChooserDialogs() = default;

void ChooserDialogs::ShowGauge() {
  TGaugeDlg& gauge = Gauge();
  gauge.show();
  gauge.raise();
  gauge.activateWindow();
}

// Only the chooser's own buttons close it: it has been built by then.
void ChooserDialogs::CloseChooser(bool ok) {
  if (TChoseFile* chooser = chooser_.IfBuilt()) chooser->done(ok ? QDialog::Accepted : QDialog::Rejected);
}

void ChooserDialogs::CloseGauge() {
  if (TGaugeDlg* gauge = gauge_.IfBuilt()) gauge->hide();
}

void ChooserDialogs::SetTimerEnabled(bool enabled) { Gauge().SetTimerEnabled(enabled); }

void ChooserDialogs::ShowProgress(int percent) { Gauge().ShowProgress(percent); }

void ChooserDialogs::BringMainWindowToFront() {
  mainWindow_.show();
  mainWindow_.raise();
  mainWindow_.activateWindow();
}

}  // namespace gandrola

/*
 * Builds and owns the program's windows, with this object as the host the logic calls back. The
 * logic is made first, then the main window, then the chooser dialogs that need both. The about
 * box and options dialog are held by factories that read the main window when they are called.
 * Files given at start go to the chooser's logic once the event loop runs, and they are added as
 * named files are.
 */
#include "app/windows.h"

#include <QTimer>

#include "app/t_about_box.h"
#include "app/t_list_package.h"
#include "chooser/chooser_dialogs.h"
#include "chooser/t_chose_file.h"
#include "chooser/t_gauge_dlg.h"
#include "platform/qt_accessibility.h"
#include "platform/run_command.h"
#include "settings/t_options_dlg.h"

namespace gandrola {

Windows::Windows(FileSystem& fs, Desktop& desktop, std::vector<std::string> files)
    : logic_(fs, desktop, *this),
      options_(logic_.State(), fs, desktop),
      aboutBox_([this] { return std::make_unique<TAboutBox>(listPackage_.get()); }),
      optionsDlg_([this, &desktop] { return std::make_unique<TOptionsDlg>(options_, desktop, listPackage_.get()); }) {
  InstallAccessibleInterfaces();
  listPackage_ = std::make_unique<TListPackage>(logic_, desktop);
  // The chooser's status callback runs the logic's UpdateStatus, so that added files show in the
  // main window's status.
  chooser_ = std::make_unique<ChooserDialogs>(
      logic_.State(), logic_.List(), fs, desktop, [this] { logic_.UpdateStatus(); }, *listPackage_);
  listPackage_->show();
  listPackage_->activateWindow();
  if (files.empty()) return;
  // From the event loop, as a drop arrives: the main window is up when a message or the progress shows.
  QTimer::singleShot(0, listPackage_.get(), [this, &desktop, files = std::move(files)] {
    RunCommand(desktop, [this, &files] { chooser_->Logic().FilesNamed(files); });
  });
}

// The dialogs are children of the main window: they go before it.
Windows::~Windows() {
  optionsDlg_.Reset();
  aboutBox_.Reset();
  chooser_.reset();
  listPackage_.reset();
}

TChoseFile& Windows::ChoseFile() { return chooser_->Chooser(); }
TGaugeDlg& Windows::GaugeDlg() { return chooser_->Gauge(); }
TAboutBox& Windows::AboutBox() { return aboutBox_.Get(); }
TOptionsDlg& Windows::OptionsDlg() { return optionsDlg_.Get(); }

void Windows::ShowChooserModal() { ChoseFile().exec(); }
void Windows::AddDroppedFiles(const std::vector<std::string>& urls) { chooser_->Logic().FilesDropped(urls); }
void Windows::ShowOptionsModal() { OptionsDlg().exec(); }
void Windows::ShowAboutModal() { AboutBox().exec(); }
void Windows::FocusList() { listPackage_->FocusList(); }
void Windows::CloseMainWindow() { listPackage_->close(); }

}  // namespace gandrola

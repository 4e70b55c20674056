/*
 * Builds and owns the program's windows and answers the logic's WindowHost calls by showing them.
 * The logic gets this object as its host, the options logic shares the logic's state, and the
 * about and options dialogs are built on first use with the main window as their parent.
 * Construction installs the accessible interfaces, builds the main window, runs its start-up,
 * builds the chooser dialogs and shows the window. Files from the command line are added on the
 * event loop's first turn. Destruction removes the dialogs before the main window.
 */
#include "app/qt/program_windows.h"

#include <QTimer>

#include "app/qt/t_about_box.h"
#include "app/qt/t_list_package.h"
#include "chooser/qt/chooser_dialogs.h"
#include "chooser/qt/t_chose_file.h"
#include "chooser/qt/t_gauge_dlg.h"
#include "platform/qt/qt_accessibility.h"
#include "platform/show_errors.h"
#include "settings/qt/t_options_dlg.h"

namespace gandrola {

ProgramWindows::ProgramWindows(FileSystem& fs, Desktop& desktop, std::vector<std::string> files)
    : logic_(fs, desktop, *this),
      options_(logic_.State(), fs, desktop),
      aboutBox_([this] { return std::make_unique<TAboutBox>(listPackage_.get()); }),
      optionsDlg_([this, &desktop] { return std::make_unique<TOptionsDlg>(options_, desktop, listPackage_.get()); }) {
  InstallAccessibleInterfaces();
  listPackage_ = std::make_unique<TListPackage>(logic_, desktop);
  listPackage_->FormCreate();
  // Built after the start-up and handed *listPackage_; its status callback runs the logic's
  // UpdateStatus.
  chooser_ = std::make_unique<ChooserDialogs>(
      logic_.State(), logic_.List(), fs, desktop, [this] { logic_.UpdateStatus(); }, *listPackage_);
  listPackage_->show();
  listPackage_->activateWindow();
  if (files.empty()) return;
  // From the event loop, as a drop arrives: the main window is up when a message or the progress shows.
  QTimer::singleShot(0, listPackage_.get(), [this, &desktop, files = std::move(files)] {
    RunShowingErrors(desktop, [this, &files] { chooser_->Logic().FilesNamed(files); });
  });
}

// The dialogs are children of the main window: they go before it.
ProgramWindows::~ProgramWindows() {
  optionsDlg_.Reset();
  aboutBox_.Reset();
  // The chooser was handed *listPackage_, so it goes before the main window.
  chooser_.reset();
  listPackage_.reset();
}

TChoseFile& ProgramWindows::ChoseFile() { return chooser_->Chooser(); }
TGaugeDlg& ProgramWindows::GaugeDlg() { return chooser_->Gauge(); }
TAboutBox& ProgramWindows::AboutBox() { return aboutBox_.Get(); }
TOptionsDlg& ProgramWindows::OptionsDlg() { return optionsDlg_.Get(); }

void ProgramWindows::ShowChooserModal() { ChoseFile().exec(); }
void ProgramWindows::AddDroppedFiles(const std::vector<std::string>& urls) { chooser_->Logic().FilesDropped(urls); }
void ProgramWindows::ShowOptionsModal() { OptionsDlg().exec(); }
void ProgramWindows::ShowAboutModal() { AboutBox().exec(); }
void ProgramWindows::FocusList() { listPackage_->FocusList(); }
void ProgramWindows::CloseMainWindow() { listPackage_->close(); }

}  // namespace gandrola

#include "app/windows.h"

#include "app/t_about_box.h"
#include "app/t_list_package.h"
#include "chooser/t_chose_file.h"
#include "chooser/t_gauge_dlg.h"
#include "settings/t_options_dlg.h"

namespace gandrola {

Windows::Windows(FileSystem& fs, Desktop& desktop) : logic_(fs, desktop, *this) {
  listPackage_ = std::make_unique<TListPackage>(logic_, desktop);
  listPackage_->show();
  listPackage_->activateWindow();
  choseFile_ = std::make_unique<TChoseFile>(
      logic_.State(), logic_.List(), fs, desktop, [this] { logic_.UpdateStatus(); }, listPackage_.get());
  aboutBox_ = std::make_unique<TAboutBox>(listPackage_.get());
  optionsDlg_ = std::make_unique<TOptionsDlg>(logic_.State(), fs, desktop, listPackage_.get());
  gaugeDlg_ = std::make_unique<TGaugeDlg>(choseFile_->Logic(), desktop, listPackage_.get());
  choseFile_->SetGaugeDlg(gaugeDlg_.get());
}

// The dialogs are children of the main window: they go before it.
Windows::~Windows() {
  gaugeDlg_.reset();
  optionsDlg_.reset();
  aboutBox_.reset();
  choseFile_.reset();
  listPackage_.reset();
}

void Windows::ShowChooserModal() { choseFile_->exec(); }
void Windows::ShowOptionsModal() { optionsDlg_->exec(); }
void Windows::ShowAboutModal() { aboutBox_->exec(); }
void Windows::FocusList() { listPackage_->FocusList(); }
void Windows::CloseMainWindow() { listPackage_->close(); }

}  // namespace gandrola

#pragma once

#include <memory>

#include "app/list_package_logic.h"
#include "app/window_host.h"

namespace gandrola {

class FileSystem;
class Desktop;
class TAboutBox;
class TChoseFile;
class TGaugeDlg;
class TListPackage;
class TOptionsDlg;

// The program's five windows, created in their order: the main window (whose creation runs
// FormCreate), the file chooser, the about box, the options dialog and the progress dialog.
class Windows : public WindowHost {
 public:
  Windows(FileSystem& fs, Desktop& desktop);
  ~Windows() override;

  ListPackageLogic& Logic() { return logic_; }
  TListPackage& ListPackage() { return *listPackage_; }
  TChoseFile& ChoseFile() { return *choseFile_; }
  TAboutBox& AboutBox() { return *aboutBox_; }
  TOptionsDlg& OptionsDlg() { return *optionsDlg_; }
  TGaugeDlg& GaugeDlg() { return *gaugeDlg_; }

  void ShowChooserModal() override;
  void AddDroppedFiles(const std::vector<std::string>& urls) override;
  void ShowOptionsModal() override;
  void ShowAboutModal() override;
  void FocusList() override;
  void CloseMainWindow() override;

 private:
  ListPackageLogic logic_;
  std::unique_ptr<TListPackage> listPackage_;
  std::unique_ptr<TChoseFile> choseFile_;
  std::unique_ptr<TAboutBox> aboutBox_;
  std::unique_ptr<TOptionsDlg> optionsDlg_;
  std::unique_ptr<TGaugeDlg> gaugeDlg_;
};

}  // namespace gandrola

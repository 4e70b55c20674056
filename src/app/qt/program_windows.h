#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/list_package_logic.h"
#include "app/window_host.h"
#include "platform/built_on_first_use.h"
#include "settings/options_logic.h"

namespace gandrola {

class ChooserDialogs;
class FileSystem;
class Desktop;
class TAboutBox;
class TChoseFile;
class TGaugeDlg;
class TListPackage;
class TOptionsDlg;

// The program's five windows. The main window is built first, the start-up (FormCreate) runs in it
// before it is shown; the logic of the file chooser, the progress dialog and the options dialog
// exists from then on, and each dialog's widgets are built when it is first needed, then kept, so
// that it shows what it held at its last showing.
class ProgramWindows : public WindowHost {
 public:
  // files: those named on the command line, added in the event loop's first turn, after the
  // start-up steps, by the rules of a drop (see ChooserLogic::FilesNamed).
  ProgramWindows(FileSystem& fs, Desktop& desktop, std::vector<std::string> files = {});
  ~ProgramWindows() override;

  ListPackageLogic& Logic() { return logic_; }
  TListPackage& ListPackage() { return *listPackage_; }
  TChoseFile& ChoseFile();
  TAboutBox& AboutBox();
  TOptionsDlg& OptionsDlg();
  TGaugeDlg& GaugeDlg();

  void ShowChooserModal() override;
  void AddDroppedFiles(const std::vector<std::string>& urls) override;
  void ShowOptionsModal() override;
  void ShowAboutModal() override;
  void FocusList() override;
  void CloseMainWindow() override;

 private:
  ListPackageLogic logic_;
  OptionsLogic options_;
  std::unique_ptr<TListPackage> listPackage_;
  std::unique_ptr<ChooserDialogs> chooser_;
  BuiltOnFirstUse<TAboutBox> aboutBox_;
  BuiltOnFirstUse<TOptionsDlg> optionsDlg_;
};

}  // namespace gandrola

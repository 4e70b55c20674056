#pragma once

#include <functional>

#include "chooser/chooser_browsing.h"
#include "chooser/chooser_logic.h"
#include "platform/built_on_first_use.h"

class QWidget;

namespace gandrola {

class Desktop;
class FileSystem;
class PackageList;
class TChoseFile;
class TGaugeDlg;
struct PackState;

// The file chooser and the progress dialog over one ChooserLogic and the chooser's ChooserBrowsing: these
// exist from the start, each dialog's widgets are built when it is first needed and kept from then on.
class ChooserDialogs : private ChooserWindows {
 public:
  // updateStatus is the main window's UpdateStatus; the dialogs show over mainWindow.
  ChooserDialogs(PackState& state, PackageList& list, FileSystem& fs, Desktop& desktop,
                 std::function<void()> updateStatus, QWidget& mainWindow);
  ~ChooserDialogs() override;
  ChooserDialogs(const ChooserDialogs&) = delete;
  ChooserDialogs& operator=(const ChooserDialogs&) = delete;

  ChooserLogic& Logic() { return logic_; }
  TChoseFile& Chooser() { return chooser_.Get(); }
  TGaugeDlg& Gauge() { return gauge_.Get(); }

 private:
  void ShowGauge() override;
  void CloseChooser(bool ok) override;
  void CloseGauge() override;
  void SetTimerEnabled(bool enabled) override;
  void ShowProgress(int percent) override;
  void BringMainWindowToFront() override;

  QWidget& mainWindow_;
  ChooserLogic logic_;
  ChooserBrowsing browsing_;
  BuiltOnFirstUse<TChoseFile> chooser_;
  BuiltOnFirstUse<TGaugeDlg> gauge_;
};

}  // namespace gandrola

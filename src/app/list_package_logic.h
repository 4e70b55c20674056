#pragma once

#include <functional>

#include "app/main_window_state.h"
#include "app/pack_state.h"
#include "packlist/package_list.h"

namespace gandrola {

class Desktop;
class FileSystem;
class WindowHost;

// The main window's state and every one of its command handlers, free of any toolkit. The Qt
// window forwards each event to the handler of the same name and then shows Window().
class ListPackageLogic {
 public:
  ListPackageLogic(FileSystem& fs, Desktop& desktop, WindowHost& windows);

  PackState& State() { return state_; }
  PackageList& List() { return list_; }
  MainWindowState& Window() { return window_; }
  FileSystem& Files() { return fs_; }
  Desktop& Desk() { return desktop_; }
  // Called at the end of every UpdateStatus, so that the window shows the new state.
  void SetStatusListener(std::function<void()> listener) { statusListener_ = std::move(listener); }

  // Start-up: fills PackState from the settings file and settles the format controls.
  void FormCreate();
  void FormActivate();
  void FormClose();

  // Recomputes the enabled commands, the chosen format and the status header; default cursor.
  void UpdateStatus();
  // The pack name is not empty and holds no ".", "\" or "/".
  bool PackNameValid() const;
  // Sets a format's radio button; checking one that was not checked runs its click handler.
  void SetFormatChecked(Format format, bool checked);

  void Newpackage1Click();
  void SpdNewClick() { Newpackage1Click(); }
  void LoadList1Click();
  void SpdOpenClick() { LoadList1Click(); }
  void MergeList1Click();
  void SaveList2Click();
  void SpdCloseClick() { SaveList2Click(); }
  void SelectQuickList1Click();
  void QuickListClick();
  void Quit1Click();
  void SpdClose1Click();
  void Undo1Click();
  void Cut1Click();
  void SpdCut1Click() { Cut1Click(); }
  void Copy1Click();
  void SpdCopy1Click() { Copy1Click(); }
  void Paste1Click();
  void SpdPaste1Click() { Paste1Click(); }
  void AddBtnClick();
  void Addfiletolist1Click() { AddBtnClick(); }
  void DeleteBtnClick();
  void MenuDel1Click();
  void ListBox1Click();
  // A key typed in the pack-name field; only a carriage return (13) does anything.
  void Edit2KeyPress(char key);
  void Edit2Exit();
  void ArjBtnClick() { UpdateStatus(); }
  void RarBtnClick() { UpdateStatus(); }
  void ZipBtnClick() { UpdateStatus(); }
  void asArj1Click() { SetFormatChecked(Format::ARJ, true); }
  void asRar1Click() { SetFormatChecked(Format::RAR, true); }
  void asZip1Click() { SetFormatChecked(Format::ZIP, true); }
  void Options1Click();
  void OKBtnClick();
  void InfoBtnClick();
  void EditApp1Click();
  void About1Click();

 private:
  void FormatBtnClick(Format format);

  FileSystem& fs_;
  Desktop& desktop_;
  WindowHost& windows_;
  PackState state_;
  PackageList list_;
  MainWindowState window_;
  std::function<void()> statusListener_;
};

}  // namespace gandrola

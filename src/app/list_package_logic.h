#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window_state.h"
#include "listfiles/list_file_logic.h"
#include "packlist/package_list.h"
#include "state/pack_state.h"

namespace gandrola {

class Desktop;
class FileSystem;
class WindowHost;

// Header1's section texts: the counts of selected and listed entries, the current format, whether the
// pack name is valid, the QuickList (its name part, or that none is selected).
std::string FilesSection(std::size_t selected, std::size_t count);
std::string MethodSection(std::string_view format);
std::string PackNameSection(bool valid);
std::string QuickListSection(bool selected, std::string_view quickListFile);
// For each section, the texts it shows at its widest, from which the window fixes its width so that
// it keeps its size: the counts as long as the fullest list's, each format, both pack-name texts.
// The last section takes the rest of the row, so the QuickList's name is not among them.
std::array<std::vector<std::string>, 4> WidestHeaderTexts();

// The mouse button of a click.
enum class MouseButton { Primary, Secondary, Middle };

// Why the keyboard focus left a control.
enum class FocusLoss { ToAnotherControl, WindowDeactivated, PopupOpened };

// The main window's state and every one of its command handlers, free of any toolkit. The Qt
// window forwards each event to the handler of the same name and then shows Window().
class ListPackageLogic {
 public:
  ListPackageLogic(FileSystem& fs, Desktop& desktop, WindowHost& windows);
  // The list-file commands hold references into this object.
  ListPackageLogic(const ListPackageLogic&) = delete;
  ListPackageLogic& operator=(const ListPackageLogic&) = delete;

  PackState& State() { return state_; }
  PackageList& List() { return list_; }
  MainWindowState& Window() { return window_; }
  // Called at the end of every UpdateStatus, so that the window shows the new state.
  void SetStatusListener(std::function<void()> listener) { statusListener_ = std::move(listener); }

  // Start-up: fills PackState from the settings file and settles the format controls. A refused
  // settings write is reported after every step is done.
  void FormCreate();
  // The window became active, or was first shown: focus the list, then UpdateStatus.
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
  // Copy, then (only when the copy was made) Delete, then UpdateStatus: Undo brings the entries back.
  void Cut1Click();
  void SpdCut1Click() { Cut1Click(); }
  // The selected entries onto the clipboard; a selection it cannot carry is refused with a message.
  void Copy1Click();
  void SpdCopy1Click() { Copy1Click(); }
  // Adds the clipboard's files that exist and are not in the list yet.
  void Paste1Click();
  void SpdPaste1Click() { Paste1Click(); }
  void AddBtnClick();
  void Addfiletolist1Click() { AddBtnClick(); }
  void DeleteBtnClick();
  void MenuDel1Click();
  void ListBox1Click();
  // Items dropped onto the list from a file manager, as their URLs.
  void ListBox1DragDrop(const std::vector<std::string>& urls);
  // A mouse button released over the list: only the primary button clicks.
  void ListBox1MouseUp(MouseButton button);
  // A key pressed in the list: Enter presses "Pack Up", the window's default button, while it is
  // enabled. Returns whether the key was taken.
  bool ListBox1KeyPress(char key);
  // A key released in the list: a selection the keys changed counts as a click.
  void ListBox1KeyUp(bool selectionChanged);
  // A key typed in the pack-name field; only a carriage return (13) does anything.
  void Edit2KeyPress(char key);
  void Edit2Exit();
  // The focus left the pack-name field: moving to another control of the window is leaving it;
  // the window losing the focus, or a menu opening, is not.
  void Edit2FocusLost(FocusLoss loss);
  void ArjBtnClick() { UpdateStatus(); }
  void RarBtnClick() { UpdateStatus(); }
  void ZipBtnClick() { UpdateStatus(); }
  // A radio button pressed by the user: it becomes checked.
  void CheckArjBtn() { SetFormatChecked(Format::ARJ, true); }
  void CheckRarBtn() { SetFormatChecked(Format::RAR, true); }
  void CheckZipBtn() { SetFormatChecked(Format::ZIP, true); }
  void asArj1Click() { CheckArjBtn(); }
  void asRar1Click() { CheckRarBtn(); }
  void asZip1Click() { CheckZipBtn(); }
  void Options1Click();
  void OKBtnClick();
  void InfoBtnClick();
  void EditApp1Click();
  void About1Click();

 private:
  void FormatBtnClick(Format format);
  // Copy; whether the text went onto the clipboard.
  bool CopySelected();

  FileSystem& fs_;
  Desktop& desktop_;
  WindowHost& windows_;
  PackState state_;
  PackageList list_;
  MainWindowState window_;
  std::function<void()> statusListener_;
  ListFileLogic listFiles_;
};

}  // namespace gandrola

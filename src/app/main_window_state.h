#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "state/formats.h"

namespace gandrola {

// Every control of the main window that the program names, in the order of the control table
// (app/main_window_controls.h), which holds their names, captions, hints and handlers.
enum class Control : std::size_t {
  File1,
  Newpackage1,
  LoadList1,
  MergeList1,
  SaveList2,
  SelectQuickList1,
  Quit1,
  Edit1,
  Undo1,
  Cut1,
  Copy1,
  Paste1,
  Addfiletolist1,
  MenuDel1,
  Options1,
  Type1,
  asArj1,
  asRar1,
  asZip1,
  Help1,
  About1,
  SpdNew,
  SpdOpen,
  SpdClose,
  SpdCut1,
  SpdCopy1,
  SpdPaste1,
  EditApp1,
  SpdClose1,
  QuickList,
  AddBtn,
  DeleteBtn,
  OKBtn,
  InfoBtn,
  ArjBtn,
  RarBtn,
  ZipBtn,
};
inline constexpr std::size_t kControlCount = static_cast<std::size_t>(Control::ZipBtn) + 1;

constexpr Control RadioButtonOf(Format format) {
  return static_cast<Control>(static_cast<std::size_t>(Control::ArjBtn) + IndexOf(format));
}
constexpr Control TypeMenuItemOf(Format format) {
  return static_cast<Control>(static_cast<std::size_t>(Control::asArj1) + IndexOf(format));
}

// What the main window shows, apart from the list: the window binds its widgets to this.
struct MainWindowState {
  std::string packName;                                                 // Edit2, at most kPackNameLength characters
  std::array<bool, kFormatCount> formatChecked = {true, false, false};  // ArjBtn, RarBtn, ZipBtn
  std::array<bool, kControlCount> enabled = [] {
    std::array<bool, kControlCount> all{};
    all.fill(true);
    return all;
  }();
  std::array<std::string, 4> header;  // Header1's sections 0 to 3
  std::string openDialog1FileName;    // the file names the list-file dialogs hold
  std::string saveDialog1FileName;
  std::string openDialog2FileName;  // the QuickList dialog's

  bool IsEnabled(Control control) const { return enabled[static_cast<std::size_t>(control)]; }
  void SetEnabled(Control control, bool on) { enabled[static_cast<std::size_t>(control)] = on; }
  bool IsChecked(Format format) const { return formatChecked[IndexOf(format)]; }
  // Whether each format's radio button is enabled (its archiver was found), by format index.
  std::array<bool, kFormatCount> FormatsEnabled() const {
    std::array<bool, kFormatCount> formats{};
    for (const Format format : kAllFormats) formats[IndexOf(format)] = IsEnabled(RadioButtonOf(format));
    return formats;
  }
};

}  // namespace gandrola

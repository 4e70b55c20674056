#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/pack_state.h"

namespace gandrola {

// The main window's controls whose enabled state the program sets.
enum class Control : std::size_t {
  Undo1,
  Cut1,
  Copy1,
  Paste1,
  EditApp1,
  SpdCut1,
  SpdCopy1,
  SpdPaste1,
  DeleteBtn,
  OKBtn,
  QuickList,
  ArjBtn,
  RarBtn,
  ZipBtn,
  asArj1,
  asRar1,
  asZip1,
};
inline constexpr std::size_t kControlCount = 17;

// objectName of each control, in the order of Control.
inline constexpr std::array<std::string_view, kControlCount> kControlNames = {
    "Undo1",     "Cut1",  "Copy1",     "Paste1", "EditApp1", "SpdCut1", "SpdCopy1", "SpdPaste1", "DeleteBtn",
    "OKBtn",     "QuickList", "ArjBtn", "RarBtn", "ZipBtn",  "asArj1",  "asRar1",   "asZip1"};

constexpr Control RadioButtonOf(Format format) {
  return static_cast<Control>(static_cast<std::size_t>(Control::ArjBtn) + IndexOf(format));
}
constexpr Control TypeMenuItemOf(Format format) {
  return static_cast<Control>(static_cast<std::size_t>(Control::asArj1) + IndexOf(format));
}

// What the main window shows, apart from the list: the window binds its widgets to this.
struct MainWindowState {
  std::string packName;  // Edit2, at most 8 characters
  std::array<bool, kFormatCount> formatChecked = {true, false, false};  // ArjBtn, RarBtn, ZipBtn
  std::array<bool, kControlCount> enabled = [] {
    std::array<bool, kControlCount> all{};
    all.fill(true);
    return all;
  }();
  std::array<std::string, 4> header;  // Header1's sections 0 to 3
  std::string openDialog1FileName;    // the file names the list-file dialogs hold
  std::string saveDialog1FileName;

  bool IsEnabled(Control control) const { return enabled[static_cast<std::size_t>(control)]; }
  void SetEnabled(Control control, bool on) { enabled[static_cast<std::size_t>(control)] = on; }
  bool IsChecked(Format format) const { return formatChecked[IndexOf(format)]; }
};

}  // namespace gandrola

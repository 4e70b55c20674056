#pragma once

#include <array>
#include <string_view>

#include "app/list_package_logic.h"
#include "app/main_window_state.h"

namespace gandrola {

enum class ControlKind { Menu, MenuItem, MenuBarItem, ToolButton, Button, RadioButton };

// One control of the main window: the one place of its name, caption, hint, shortcut and handler.
struct ControlInfo {
  Control control;
  ControlKind kind;
  std::string_view name;                // objectName, and the name in the code
  std::string_view caption;             // with its "&" mnemonic
  std::string_view hint;                // tooltip; the name read out for a control without caption
  std::string_view shortcut;            // portable text, "Ctrl+Z"
  std::string_view themeIcon;           // icon of a tool button, from the desktop's icon theme
  void (ListPackageLogic::*handler)();  // run when the control is pressed or chosen
  bool separatorAfter = false;
};

// In the order of Control. A menu item belongs to the menu above it; the menus and menu-bar items
// make the menu bar in this order, the tool buttons the tool bar.
inline constexpr std::array<ControlInfo, kControlCount> kControls = {{
    {Control::File1, ControlKind::Menu, "File1", "&File", "", "", "", nullptr},
    {Control::Newpackage1, ControlKind::MenuItem, "Newpackage1", "&New package", "", "", "",
     &ListPackageLogic::Newpackage1Click, true},
    {Control::LoadList1, ControlKind::MenuItem, "LoadList1", "&Load List...", "", "", "",
     &ListPackageLogic::LoadList1Click},
    {Control::MergeList1, ControlKind::MenuItem, "MergeList1", "&Merge List...", "", "", "",
     &ListPackageLogic::MergeList1Click},
    {Control::SaveList2, ControlKind::MenuItem, "SaveList2", "&Save List...", "", "", "",
     &ListPackageLogic::SaveList2Click, true},
    {Control::SelectQuickList1, ControlKind::MenuItem, "SelectQuickList1", "Sele&Ct QuickList...", "", "", "",
     &ListPackageLogic::SelectQuickList1Click, true},
    {Control::Quit1, ControlKind::MenuItem, "Quit1", "&Quit", "", "", "", &ListPackageLogic::Quit1Click},
    {Control::Edit1, ControlKind::Menu, "Edit1", "&Edit", "", "", "", nullptr},
    {Control::Undo1, ControlKind::MenuItem, "Undo1", "&Undo (undelete)", "", "Ctrl+Z", "",
     &ListPackageLogic::Undo1Click, true},
    {Control::Cut1, ControlKind::MenuItem, "Cut1", "Cu&t", "", "Ctrl+X", "", &ListPackageLogic::Cut1Click},
    {Control::Copy1, ControlKind::MenuItem, "Copy1", "&Copy", "", "Ctrl+C", "", &ListPackageLogic::Copy1Click},
    {Control::Paste1, ControlKind::MenuItem, "Paste1", "&Paste", "", "Ctrl+V", "", &ListPackageLogic::Paste1Click,
     true},
    {Control::Addfiletolist1, ControlKind::MenuItem, "Addfiletolist1", "&Add file to list...", "", "", "",
     &ListPackageLogic::Addfiletolist1Click},
    {Control::MenuDel1, ControlKind::MenuItem, "MenuDel1", "&Delete file from list", "", "", "",
     &ListPackageLogic::MenuDel1Click},
    {Control::Options1, ControlKind::MenuBarItem, "Options1", "&Options", "", "", "", &ListPackageLogic::Options1Click},
    {Control::Type1, ControlKind::Menu, "Type1", "&Type", "", "", "", nullptr},
    {Control::asArj1, ControlKind::MenuItem, "asArj1", "&Arj", "", "", "", &ListPackageLogic::asArj1Click},
    {Control::asRar1, ControlKind::MenuItem, "asRar1", "&Rar", "", "", "", &ListPackageLogic::asRar1Click},
    {Control::asZip1, ControlKind::MenuItem, "asZip1", "&Zip", "", "", "", &ListPackageLogic::asZip1Click},
    {Control::Help1, ControlKind::Menu, "Help1", "&?", "", "", "", nullptr},
    {Control::About1, ControlKind::MenuItem, "About1", "&About...", "", "", "", &ListPackageLogic::About1Click},
    {Control::SpdNew, ControlKind::ToolButton, "SpdNew", "", "New List", "", "document-new",
     &ListPackageLogic::SpdNewClick},
    {Control::SpdOpen, ControlKind::ToolButton, "SpdOpen", "", "Open PackList...", "", "document-open",
     &ListPackageLogic::SpdOpenClick},
    {Control::SpdClose, ControlKind::ToolButton, "SpdClose", "", "Save PackList...", "", "document-save",
     &ListPackageLogic::SpdCloseClick, true},
    {Control::SpdCut1, ControlKind::ToolButton, "SpdCut1", "", "Cut To Clipboard", "", "edit-cut",
     &ListPackageLogic::SpdCut1Click},
    {Control::SpdCopy1, ControlKind::ToolButton, "SpdCopy1", "", "Copy To Clipboard", "", "edit-copy",
     &ListPackageLogic::SpdCopy1Click},
    {Control::SpdPaste1, ControlKind::ToolButton, "SpdPaste1", "", "Paste from Clipboard", "", "edit-paste",
     &ListPackageLogic::SpdPaste1Click, true},
    {Control::EditApp1, ControlKind::ToolButton, "EditApp1", "Edit", "Edit file with its own application (if possible)",
     "", "document-edit", &ListPackageLogic::EditApp1Click, true},
    {Control::SpdClose1, ControlKind::ToolButton, "SpdClose1", "", "Close Gandrola...", "", "application-exit",
     &ListPackageLogic::SpdClose1Click},
    {Control::QuickList, ControlKind::Button, "QuickList", "QuickList", "Load QuickList", "", "",
     &ListPackageLogic::QuickListClick},
    {Control::AddBtn, ControlKind::Button, "AddBtn", "Add", "Add Item to List...", "", "",
     &ListPackageLogic::AddBtnClick},
    {Control::DeleteBtn, ControlKind::Button, "DeleteBtn", "Delete", "Delete selected item from list...", "", "",
     &ListPackageLogic::DeleteBtnClick},
    {Control::OKBtn, ControlKind::Button, "OKBtn", "Pack Up", "Pack files in list into Packname", "", "",
     &ListPackageLogic::OKBtnClick},
    {Control::InfoBtn, ControlKind::Button, "InfoBtn", "Info...", "Information about (un)available packers...", "", "",
     &ListPackageLogic::InfoBtnClick},
    {Control::ArjBtn, ControlKind::RadioButton, "ArjBtn", InfoOf(Format::ARJ).caption, "", "", "",
     &ListPackageLogic::CheckArjBtn},
    {Control::RarBtn, ControlKind::RadioButton, "RarBtn", InfoOf(Format::RAR).caption, "", "", "",
     &ListPackageLogic::CheckRarBtn},
    {Control::ZipBtn, ControlKind::RadioButton, "ZipBtn", InfoOf(Format::ZIP).caption, "", "", "",
     &ListPackageLogic::CheckZipBtn},
}};

constexpr bool RowsFollowControlOrder() {
  for (std::size_t i = 0; i < kControls.size(); ++i) {
    if (static_cast<std::size_t>(kControls[i].control) != i) return false;
  }
  return true;
}
static_assert(RowsFollowControlOrder(), "kControls must list the controls in the order of Control");

constexpr const ControlInfo& InfoOf(Control control) { return kControls[static_cast<std::size_t>(control)]; }

// The main window's other widgets: the one place of their names and of what assistive technology reads for them.
struct WidgetInfo {
  std::string_view name;         // objectName
  std::string_view spokenName;   // the accessible name; empty where the widget's own text is read
  std::string_view description;  // the accessible description
};

inline constexpr WidgetInfo kPanel2 = {"Panel2", "Commands", ""};
inline constexpr WidgetInfo kListBox1 = {"ListBox1", "Package list", ""};
inline constexpr WidgetInfo kLabel1 = {"Label1", "Pack Name:", ""};  // also the name of Edit2, which it labels
inline constexpr WidgetInfo kEdit2 = {"Edit2", "", ""};
inline constexpr WidgetInfo kGroupBox1 = {"GroupBox1", "Format:", ""};
inline constexpr WidgetInfo kHeader1 = {"Header1", "Status", ""};
// Header1's sections 0 to 3, each read as the text it shows and described by what it tells.
inline constexpr std::array<WidgetInfo, 4> kHeaderSections = {{
    {"Header1Section0", "", "Selected and listed files"},
    {"Header1Section1", "", "Archive format"},
    {"Header1Section2", "", "Pack name"},
    {"Header1Section3", "", "QuickList"},
}};

}  // namespace gandrola

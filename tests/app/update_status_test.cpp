// UpdateStatus: the enabled commands, the chosen format and the status header.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/list_package_fixture.h"
#include "app/main_window_controls.h"
#include "platform/show_errors.h"

namespace gandrola {
namespace {

using testing::FakeDesktop;
using testing::FakeWindows;
using testing::ListPackageLogicTest;

// Each row builds a fresh ListPackageLogic on the fixture's fs and sets the list, selection, undo,
// clipboard, pack name, archivers and QuickList by hand. It then checks what one UpdateStatus call
// enables and writes into the header.
TEST_F(ListPackageLogicTest, UpdateStatusFollowsTheSituation) {
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::size_t> selected;
    bool undoFilled;
    bool clipboardText;
    std::string packName;
    std::array<bool, 3> archivers;  // ARJ, RAR, ZIP present
    std::string quickList;          // a name enables the QuickList button
    Format checked;
    // Enabled: Undo1, Cut1/Copy1/EditApp1/Spd*/DeleteBtn (selection), Paste1/SpdPaste1, OKBtn.
    bool undo, selection, paste, packUp;
    std::array<std::string, 4> header;
  };
  // The rows show that an empty list disables Pack Up even with a valid name. A '.' or '\\' makes
  // the pack name fail, while spaces and ':' pass. Pack Up needs some archiver but not the checked
  // one's: the ARJ row with only ZIP present is enabled.
  const Row rows[] = {
      {"empty list",
       {},
       {},
       false,
       false,
       "songs",
       {true, true, true},
       "",
       Format::ARJ,
       false,
       false,
       false,
       false,
       {"Files: 0/0", "ARJ Method ", " Pack name valid     ", " No Quicklist selected "}},
      {"selection, undo and clipboard",
       {"/a", "/b", "/c"},
       {0, 2},
       true,
       true,
       "songs",
       {true, false, false},
       "/lists/fav.gdl",
       Format::RAR,
       true,
       true,
       true,
       true,
       {"Files: 2/3", "RAR Method ", " Pack name valid     ", " Quicklist=fav.gdl"}},
      {"a full stop in the pack name",
       {"/a"},
       {},
       false,
       false,
       "a.b",
       {true, true, true},
       "",
       Format::ZIP,
       false,
       false,
       false,
       false,
       {"Files: 0/1", "ZIP Method ", " Pack name NOT valid ", " No Quicklist selected "}},
      {"a backslash in the pack name",
       {"/a"},
       {},
       false,
       false,
       "a\\b",
       {true, true, true},
       "",
       Format::ZIP,
       false,
       false,
       false,
       false,
       {"Files: 0/1", "ZIP Method ", " Pack name NOT valid ", " No Quicklist selected "}},
      {"spaces and a colon pass",
       {"/a"},
       {0},
       false,
       false,
       "c: x",
       {false, false, true},
       "",
       Format::ARJ,
       false,
       true,
       false,
       true,
       {"Files: 1/1", "ARJ Method ", " Pack name valid     ", " No Quicklist selected "}},
      {"no archiver at all",
       {"/a"},
       {},
       false,
       false,
       "songs",
       {false, false, false},
       "",
       Format::ARJ,
       false,
       false,
       false,
       false,
       {"Files: 0/1", "ARJ Method ", " Pack name valid     ", " No Quicklist selected "}},
      {"empty pack name",
       {"/a"},
       {},
       false,
       false,
       "",
       {true, true, true},
       "",
       Format::ARJ,
       false,
       false,
       false,
       false,
       {"Files: 0/1", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "}},
  };
  // The window fixes the first three sections' widths from these texts; what they show is never longer.
  const auto widest = WidestHeaderTexts();
  // Gives the byte length of the longest text in one set, or 0 for an empty set.
  const auto longest = [](const std::vector<std::string>& texts) {
    std::size_t size = 0;
    for (const std::string& text : texts) size = std::max(size, text.size());
    return size;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesktop rowDesktop;
    FakeWindows rowWindows;
    ListPackageLogic rowLogic(fs, rowDesktop, rowWindows);
    rowLogic.List().Add(row.entries);
    for (const auto index : row.selected) rowLogic.List().SetSelected(index, true);
    // Any non-empty UndoList is enough to enable Undo1.
    if (row.undoFilled) rowLogic.State().UndoList = {"/x"};
    // Clipboard text is what enables both paste commands.
    if (row.clipboardText) rowDesktop.clipboard = "text";
    MainWindowState& window = rowLogic.Window();
    window.packName = row.packName;
    // An archiver counts as present only because its format's radio button is enabled here.
    for (const Format format : kAllFormats) window.SetEnabled(RadioButtonOf(format), row.archivers[IndexOf(format)]);
    rowLogic.State().QuickListFile = row.quickList;
    // The QuickList button is enabled exactly when a QuickList name is set.
    window.SetEnabled(Control::QuickList, !row.quickList.empty());
    // Clears all three formats, then checks only the row's format, so exactly one is checked.
    window.formatChecked = {};
    window.formatChecked[IndexOf(row.checked)] = true;
    // Starting from the hourglass lets the test see UpdateStatus restore the default cursor.
    rowDesktop.cursor = Cursor::Hourglass;

    rowLogic.UpdateStatus();

    EXPECT_EQ(row.undo, window.IsEnabled(Control::Undo1));
    for (const Control control :
         {Control::Cut1, Control::Copy1, Control::EditApp1, Control::SpdCut1, Control::SpdCopy1, Control::DeleteBtn}) {
      EXPECT_EQ(row.selection, window.IsEnabled(control)) << InfoOf(control).name;
    }
    EXPECT_EQ(row.paste, window.IsEnabled(Control::Paste1));
    EXPECT_EQ(row.paste, window.IsEnabled(Control::SpdPaste1));
    EXPECT_EQ(row.packUp, window.IsEnabled(Control::OKBtn));
    EXPECT_EQ(row.header, window.header);
    // The loop stops before widest's last set. For example, "Files: 2/3" must be no longer than
    // the longest text of set 0.
    for (std::size_t i = 0; i + 1 < widest.size(); ++i) EXPECT_LE(window.header[i].size(), longest(widest[i])) << i;
    // For the RAR row, CurrentFormat must read "RAR" and FormatIndex must be 1.
    EXPECT_EQ(InfoOf(row.checked).name, rowLogic.State().CurrentFormat);
    EXPECT_EQ(IndexOf(row.checked), rowLogic.State().FormatIndex);
    EXPECT_EQ(Cursor::Default, rowDesktop.cursor);
  }
}

}  // namespace
}  // namespace gandrola

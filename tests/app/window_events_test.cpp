// What the main window makes of the Type menu, the pack-name field, clicks and keys in the list.
#include <gtest/gtest.h>

#include "app/list_package_fixture.h"
#include "platform/show_errors.h"

namespace gandrola {
namespace {

using testing::FakeDesktop;
using testing::FakeWindows;
using testing::ListPackageLogicTest;

TEST_F(ListPackageLogicTest, TypeMenuChecksOnlyWhatWasNotChecked) {
  Start();
  logic.asRar1Click();
  EXPECT_EQ((std::array<bool, 3>{false, true, false}), Window().formatChecked);
  EXPECT_EQ("RAR Method ", Window().header[1]);
  EXPECT_EQ(1u, logic.State().FormatIndex);
  desktop.log.clear();
  logic.asRar1Click();  // already checked: not even UpdateStatus runs
  EXPECT_EQ(std::vector<std::string>{}, desktop.log);
}

TEST_F(ListPackageLogicTest, PackNameKeysAndFocus) {
  Start();
  logic.Window().packName = "songs";
  logic.Edit2KeyPress('s');  // typing alone updates nothing
  EXPECT_EQ(" Pack name NOT valid ", Window().header[2]);
  EXPECT_EQ(std::vector<std::string>{}, windows.log);
  logic.Edit2KeyPress('\r');
  EXPECT_EQ(" Pack name valid     ", Window().header[2]);
  EXPECT_EQ(std::vector<std::string>{"focus list"}, windows.log);
  logic.Window().packName = "a/b";
  logic.Edit2Exit();
  EXPECT_EQ(" Pack name NOT valid ", Window().header[2]);
}

TEST_F(ListPackageLogicTest, AClickIntoTheEmptyListOpensTheChooser) {
  Start();
  windows.onChooser = [this] { AddEntries({"/new"}); };
  logic.ListBox1Click();
  EXPECT_EQ(std::vector<std::string>{"chooser"}, windows.log);
  EXPECT_EQ("Files: 0/1", Window().header[0]);
  logic.List().SetSelected(0, true);
  logic.ListBox1Click();  // with entries it only updates the status
  EXPECT_EQ(std::vector<std::string>{"chooser"}, windows.log);
  EXPECT_EQ("Files: 1/1", Window().header[0]);
}

// What the list and the pack-name field make of the mouse, the keys and the focus.
TEST_F(ListPackageLogicTest, ListAndPackNameEvents) {
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    bool packUpEnabled;
    std::function<void(ListPackageLogic&)> event;
    std::vector<std::string> windowsLog;
    std::string header2;  // the pack-name section afterwards
  };
  const Row rows[] = {
      {"primary click into the empty list opens the chooser",
       {},
       false,
       [](ListPackageLogic& l) { l.ListBox1MouseUp(MouseButton::Primary); },
       {"chooser"},
       " Pack name valid     "},
      {"secondary click opens nothing and updates nothing",
       {},
       false,
       [](ListPackageLogic& l) { l.ListBox1MouseUp(MouseButton::Secondary); },
       {},
       " Pack name NOT valid "},
      {"middle click opens nothing",
       {},
       false,
       [](ListPackageLogic& l) { l.ListBox1MouseUp(MouseButton::Middle); },
       {},
       " Pack name NOT valid "},
      {"a key that changed the selection counts as a click",
       {"/a"},
       false,
       [](ListPackageLogic& l) { l.ListBox1KeyUp(true); },
       {},
       " Pack name valid     "},
      {"a key that changed nothing does nothing",
       {"/a"},
       false,
       [](ListPackageLogic& l) { l.ListBox1KeyUp(false); },
       {},
       " Pack name NOT valid "},
      {"the focus moving to another control leaves the field",
       {},
       false,
       [](ListPackageLogic& l) { l.Edit2FocusLost(FocusLoss::ToAnotherControl); },
       {},
       " Pack name valid     "},
      {"another window taking the focus does not",
       {},
       false,
       [](ListPackageLogic& l) { l.Edit2FocusLost(FocusLoss::WindowDeactivated); },
       {},
       " Pack name NOT valid "},
      {"a menu opening does not",
       {},
       false,
       [](ListPackageLogic& l) { l.Edit2FocusLost(FocusLoss::PopupOpened); },
       {},
       " Pack name NOT valid "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesktop rowDesktop;
    FakeWindows rowWindows;
    ListPackageLogic rowLogic(fs, rowDesktop, rowWindows);
    rowLogic.List().Add(row.entries);
    rowLogic.Window().packName = "songs";  // valid, but not yet in the header
    rowLogic.Window().header[2] = " Pack name NOT valid ";
    row.event(rowLogic);
    EXPECT_EQ(row.windowsLog, rowWindows.log);
    EXPECT_EQ(row.header2, rowLogic.Window().header[2]);
  }
}

TEST_F(ListPackageLogicTest, EnterInTheListPressesPackUpOnlyWhileItIsEnabled) {
  dir.Write("arj.exe", "");
  Start();
  AddEntries({dir.File("a.mod")});
  dir.Write("a.mod", "x");
  EXPECT_FALSE(logic.ListBox1KeyPress('\r'));  // no pack name yet: "Pack Up" is disabled
  EXPECT_TRUE(desktop.launches.empty());
  logic.Window().packName = "songs";
  logic.UpdateStatus();
  EXPECT_FALSE(logic.ListBox1KeyPress('x'));
  EXPECT_TRUE(logic.ListBox1KeyPress('\r'));
  ASSERT_EQ(1u, desktop.launches.size());
  EXPECT_EQ(dir.File("arj.exe"), desktop.launches[0].program);
}

// The choice of a QuickList goes to the settings file and is there at the next start.

}  // namespace
}  // namespace gandrola

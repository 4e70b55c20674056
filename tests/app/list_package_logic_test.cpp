#include "app/list_package_logic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window_controls.h"
#include "platform/files.h"
#include "platform/run_command.h"
#include "platform/text.h"
#include "support/fake_desktop.h"
#include "support/fake_windows.h"
#include "support/list_texts.h"
#include "support/read_only_directory.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::FakeWindows;
using testing::RecordingFileSystem;
using testing::TempDir;

class ListPackageLogicTest : public ::testing::Test {
 protected:
  // Starts the program as the windows do: creation, then the first activation.
  void Start() {
    RunCommand(desktop, [this] { logic.FormCreate(); });
    RunCommand(desktop, [this] { logic.FormActivate(); });
    desktop.log.clear();
    windows.log.clear();
  }
  void AddEntries(const std::vector<std::string>& texts) { logic.List().Add(texts); }
  void Select(const std::vector<std::size_t>& indexes) {
    for (const auto index : indexes) logic.List().SetSelected(index, true);
  }
  std::vector<std::string> Entries() { return testing::TextsOf(logic.List()); }
  const MainWindowState& Window() { return logic.Window(); }

  TempDir dir;
  CurrentDirectoryScope inDir{dir.Path()};
  RecordingFileSystem fs;
  FakeDesktop desktop;
  FakeWindows windows;
  ListPackageLogic logic{fs, desktop, windows};
};

TEST_F(ListPackageLogicTest, StartsInTheCurrentDirectoryWithAFreshSettingsFile) {
  dir.Write("ARJ.EXE", "#!/bin/sh\n");
  RunCommand(desktop, [this] { logic.FormCreate(); });
  // ArjBtn was checked already, so no UpdateStatus ran: the hourglass stays until the activation.
  EXPECT_EQ(Cursor::Hourglass, desktop.cursor);
  RunCommand(desktop, [this] { logic.FormActivate(); });
  EXPECT_EQ(Cursor::Default, desktop.cursor);

  const PackState& state = logic.State();
  EXPECT_EQ(dir.Path(), state.StartDir);
  EXPECT_EQ("Tmp_tmp.tmp", state.TempListName);
  EXPECT_EQ("Gandrola-Listfile", state.ListHeader);
  EXPECT_TRUE(std::filesystem::exists(dir.File("Gandrola.ini")));
  EXPECT_TRUE(Window().IsChecked(Format::ARJ));
  EXPECT_TRUE(Window().IsEnabled(Control::ArjBtn));
  EXPECT_TRUE(Window().IsEnabled(Control::asArj1));
  for (const Control missing : {Control::RarBtn, Control::ZipBtn, Control::asRar1, Control::asZip1}) {
    EXPECT_FALSE(Window().IsEnabled(missing)) << InfoOf(missing).name;
  }
  EXPECT_FALSE(Window().IsEnabled(Control::QuickList));
  EXPECT_EQ(
      (std::array<std::string, 4>{"Files: 0/0", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "}),
      Window().header);
  EXPECT_EQ(std::vector<std::string>{"focus list"}, windows.log);
}

TEST_F(ListPackageLogicTest, AStoredFormatWithoutItsArchiverStaysCheckedAndDisabled) {
  dir.Write("Gandrola.ini", "[global]\r\nformat=ZIP\r\n");
  dir.Write("arj.exe", "");
  Start();
  EXPECT_EQ((std::array<bool, 3>{false, false, true}), Window().formatChecked);
  EXPECT_EQ((std::array<bool, 3>{true, false, false}), Window().FormatsEnabled());
  EXPECT_FALSE(Window().IsEnabled(Control::asZip1));
  AddEntries({"/a"});
  logic.Window().packName = "songs";
  logic.UpdateStatus();
  EXPECT_TRUE(Window().IsEnabled(Control::OKBtn));  // another archiver is there
}

TEST_F(ListPackageLogicTest, AnUnknownStoredFormatLeavesEveryFormatUnchecked) {
  dir.Write("Gandrola.ini", "[global]\r\nformat=zip\r\n");
  Start();
  EXPECT_EQ((std::array<bool, 3>{false, false, false}), Window().formatChecked);
  EXPECT_EQ("zip Method ", Window().header[1]);
}

// A settings file that cannot be written (a read-only directory, say) is reported once; start-up and
// New package still finish their steps with the repaired values.
TEST_F(ListPackageLogicTest, ARefusedSettingsWriteIsReportedOnceAndEverythingElseIsDone) {
  enum class When { StartUp, NewPackage };
  struct Row {
    const char* name;
    When when;
    std::size_t writesBeforeRefusing;
  };
  const Row rows[] = {
      {"start-up, the first repair refused", When::StartUp, 0},
      {"start-up, a later repair refused", When::StartUp, 5},
      {"New package with every key missing again", When::NewPackage, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir rowDir;
    CurrentDirectoryScope inRowDir(rowDir.Path());
    RecordingFileSystem rowFs;
    FakeDesktop rowDesktop;
    FakeWindows rowWindows;
    ListPackageLogic rowLogic(rowFs, rowDesktop, rowWindows);
    if (row.when == When::NewPackage) {
      RunCommand(rowDesktop, [&] { rowLogic.FormCreate(); });
      rowLogic.List().Add(std::vector<std::string>{"/a"});
      rowLogic.Window().packName = "songs";
      rowDir.Write("Gandrola.ini", "");
    }
    rowFs.refuseWritesWithCode = 5;
    rowFs.writesBeforeRefusing = row.writesBeforeRefusing;
    rowDesktop.ExpectErrorBox("Unable to write to " + rowDir.File("Gandrola.ini"));

    RunCommand(rowDesktop, [&] {
      if (row.when == When::StartUp) rowLogic.FormCreate();
      if (row.when == When::NewPackage) rowLogic.Newpackage1Click();
    });
    RunCommand(rowDesktop, [&] { rowLogic.FormActivate(); });

    // As a start without archivers and without a QuickList: nothing holds "error".
    const PackState& state = rowLogic.State();
    const MainWindowState& window = rowLogic.Window();
    EXPECT_EQ((std::array<bool, 3>{true, false, false}), window.formatChecked);
    for (const Control control : {Control::ArjBtn, Control::RarBtn, Control::ZipBtn, Control::asArj1, Control::asRar1,
                                  Control::asZip1, Control::QuickList, Control::OKBtn}) {
      EXPECT_FALSE(window.IsEnabled(control)) << InfoOf(control).name;
    }
    EXPECT_EQ(
        (std::array<std::string, 4>{"Files: 0/0", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "}),
        window.header);
    EXPECT_EQ((std::array<std::string, 3>{"a -e -y -v1440", "a -ep -y -v1440", "-a"}), state.BasicArgs);
    EXPECT_EQ((std::array<std::string, 3>{"", "", ""}), state.Switches);
    EXPECT_EQ((std::array<std::string, 3>{"Normal", "Normal", "Normal"}), state.Compression);
    EXPECT_EQ("", state.QuickListFile);
    EXPECT_EQ("", window.packName);
    EXPECT_EQ(Cursor::Default, rowDesktop.cursor);
  }
}

TEST(ListPackageLogicStart, InAReadOnlyDirectoryOneErrorBoxThenASettledWindow) {
  TempDir dir;
  const std::string readOnly = dir.File("read-only");
  std::filesystem::create_directory(readOnly);
  const testing::ReadOnlyDirectoryScope refusing(readOnly);
  if (!refusing.Refuses()) GTEST_SKIP() << "no way to make a directory refuse writes here";
  CurrentDirectoryScope inDir(readOnly);
  PosixFileSystem fs;
  FakeDesktop desktop;
  FakeWindows windows;
  ListPackageLogic logic(fs, desktop, windows);
  desktop.ExpectErrorBox("Unable to write to " + readOnly + "/Gandrola.ini");

  RunCommand(desktop, [&] { logic.FormCreate(); });
  RunCommand(desktop, [&] { logic.FormActivate(); });

  EXPECT_EQ(
      (std::array<std::string, 4>{"Files: 0/0", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "}),
      logic.Window().header);
  EXPECT_EQ((std::array<bool, 3>{false, false, false}), logic.Window().FormatsEnabled());
  EXPECT_FALSE(logic.Window().IsEnabled(Control::QuickList));
  EXPECT_EQ("a -e -y -v1440", logic.State().BasicArgs[IndexOf(Format::ARJ)]);
  EXPECT_FALSE(std::filesystem::exists(readOnly + "/Gandrola.ini"));
}

// Start-up, Info and "Pack Up" agree on an archiver that only the search path holds.
TEST(ListPackageLogicStart, AnArchiverOnTheSearchPathEnablesItsFormatAndIsTheOneStarted) {
  TempDir dir;
  TempDir bin;
  bin.Write("arj", "#!/bin/sh\n");
  std::filesystem::permissions(bin.File("arj"), std::filesystem::perms::owner_all);
  CurrentDirectoryScope inDir(dir.Path());
  PosixFileSystem fs(bin.Path());
  FakeDesktop desktop;
  FakeWindows windows;
  ListPackageLogic logic(fs, desktop, windows);
  RunCommand(desktop, [&] { logic.FormCreate(); });
  RunCommand(desktop, [&] { logic.FormActivate(); });
  EXPECT_EQ((std::array<bool, 3>{true, false, false}), logic.Window().FormatsEnabled());
  EXPECT_TRUE(logic.Window().IsEnabled(Control::asArj1));

  desktop.ExpectMessage(MessageKind::Information, "ARJ-packing enabled, with '" + bin.File("arj") +
                                                      "' from the search path.\r\rRAR.EXE not in '" + dir.Path() +
                                                      "'-directory...\r\rZIP.EXE not in '" + dir.Path() +
                                                      "'-directory...");
  RunCommand(desktop, [&] { logic.InfoBtnClick(); });

  logic.List().Add(std::vector<std::string>{dir.File("a.mod")});
  logic.Window().packName = "songs";
  logic.UpdateStatus();
  ASSERT_TRUE(logic.Window().IsEnabled(Control::OKBtn));
  RunCommand(desktop, [&] { logic.OKBtnClick(); });
  ASSERT_EQ(1u, desktop.launches.size());
  EXPECT_EQ(bin.File("arj"), desktop.launches[0].program);
  EXPECT_EQ(dir.Path(), desktop.launches[0].directory);
  EXPECT_TRUE(desktop.ScriptDone());
}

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
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesktop rowDesktop;
    FakeWindows rowWindows;
    ListPackageLogic rowLogic(fs, rowDesktop, rowWindows);
    rowLogic.List().Add(row.entries);
    for (const auto index : row.selected) rowLogic.List().SetSelected(index, true);
    if (row.undoFilled) rowLogic.State().UndoList = {"/x"};
    if (row.clipboardText) rowDesktop.clipboard = "text";
    MainWindowState& window = rowLogic.Window();
    window.packName = row.packName;
    for (const Format format : kAllFormats) window.SetEnabled(RadioButtonOf(format), row.archivers[IndexOf(format)]);
    rowLogic.State().QuickListFile = row.quickList;
    window.SetEnabled(Control::QuickList, !row.quickList.empty());
    window.formatChecked = {};
    window.formatChecked[IndexOf(row.checked)] = true;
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
    EXPECT_EQ(InfoOf(row.checked).name, rowLogic.State().CurrentFormat);
    EXPECT_EQ(IndexOf(row.checked), rowLogic.State().FormatIndex);
    EXPECT_EQ(Cursor::Default, rowDesktop.cursor);
  }
}

TEST_F(ListPackageLogicTest, DeleteAndUndoFollowTheLastDelete) {
  Start();
  AddEntries({"/a", "/b", "/c", "/d", "/e"});
  Select({1, 3});
  logic.DeleteBtnClick();
  EXPECT_EQ((std::vector<std::string>{"/a", "/c", "/e"}), Entries());
  EXPECT_EQ((std::vector<std::string>{"/b", "/d"}), logic.State().UndoList);
  EXPECT_TRUE(Window().IsEnabled(Control::Undo1));
  EXPECT_EQ("Files: 0/3", Window().header[0]);

  Select({0});
  logic.DeleteBtnClick();  // a second delete replaces what the first could undo
  EXPECT_EQ(std::vector<std::string>{"/a"}, logic.State().UndoList);

  AddEntries({"/a"});  // the same file came in again meanwhile
  logic.Undo1Click();
  EXPECT_EQ((std::vector<std::string>{"/a", "/a", "/c", "/e"}), Entries());
  EXPECT_EQ(0u, logic.List().SelectedCount());
  EXPECT_FALSE(Window().IsEnabled(Control::Undo1));

  desktop.log.clear();
  logic.Undo1Click();  // nothing left to undo: not even the cursor changes
  EXPECT_EQ(std::vector<std::string>{}, desktop.log);
  EXPECT_EQ(4u, logic.List().Count());
}

TEST_F(ListPackageLogicTest, MenuDeleteWithoutSelectionOnlyForgetsTheUndo) {
  Start();
  AddEntries({"/a", "/b"});
  Select({0});
  logic.DeleteBtnClick();
  logic.MenuDel1Click();
  EXPECT_EQ(std::vector<std::string>{"/b"}, Entries());
  EXPECT_TRUE(logic.State().UndoList.empty());
  EXPECT_FALSE(Window().IsEnabled(Control::Undo1));
}

TEST_F(ListPackageLogicTest, DeletingEverythingDisablesPackUp) {
  Start();
  AddEntries({"/a", "/b"});
  logic.Window().packName = "songs";
  logic.UpdateStatus();
  EXPECT_FALSE(Window().IsEnabled(Control::OKBtn));  // no archiver in the start directory
  logic.Window().SetEnabled(Control::ZipBtn, true);
  logic.UpdateStatus();
  EXPECT_TRUE(Window().IsEnabled(Control::OKBtn));
  Select({0, 1});
  logic.DeleteBtnClick();
  EXPECT_FALSE(Window().IsEnabled(Control::OKBtn));
  EXPECT_EQ((std::vector<std::string>{"/a", "/b"}), logic.State().UndoList);
}

TEST_F(ListPackageLogicTest, AnUndoIntoAFullListKeepsWhatItCouldNotRestore) {
  ListPackageLogic small(fs, desktop, windows);
  small.List() = PackageList(2);
  small.List().Add(std::vector<std::string>{"/a", "/b"});
  small.List().SetSelected(0, true);
  small.List().SetSelected(1, true);
  small.DeleteBtnClick();
  small.List().Add(std::vector<std::string>{"/c"});
  desktop.ExpectErrorBox("Unable to insert a line");
  RunCommand(desktop, [&small] { small.Undo1Click(); });
  EXPECT_EQ(2u, small.List().Count());
  EXPECT_EQ((std::vector<std::string>{"/a", "/b"}), small.State().UndoList);
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

TEST_F(ListPackageLogicTest, NewPackageReturnsToTheStoredFormatAndEmptiesAll) {
  Start();
  AddEntries({"/a", "/b"});
  Select({0});
  logic.DeleteBtnClick();
  logic.Window().packName = "songs";
  logic.Window().openDialog1FileName = "x.gdl";
  logic.asZip1Click();
  EXPECT_EQ("ZIP", logic.State().CurrentFormat);

  logic.Newpackage1Click();
  EXPECT_TRUE(Window().IsChecked(Format::ARJ));
  EXPECT_FALSE(Window().IsChecked(Format::ZIP));
  EXPECT_EQ("ARJ", logic.State().CurrentFormat);
  EXPECT_EQ(0u, logic.List().Count());
  EXPECT_TRUE(logic.State().UndoList.empty());
  EXPECT_EQ("", Window().packName);
  EXPECT_EQ("", Window().openDialog1FileName);
  EXPECT_EQ("Files: 0/0", Window().header[0]);
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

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
TEST_F(ListPackageLogicTest, TheQuickListSurvivesARestart) {
  dir.Write("a.mod", "x");
  dir.Write("fav.gdl", "Gandrola-Listfile\r\n" + dir.File("a.mod") + "\r\n");
  Start();
  EXPECT_FALSE(Window().IsEnabled(Control::QuickList));
  desktop.ExpectOpenFileDialog(dir.File("fav.gdl"));
  desktop.ExpectConfirm("Load Quicklist now ?", false);
  RunCommand(desktop, [this] { logic.SelectQuickList1Click(); });
  EXPECT_TRUE(Window().IsEnabled(Control::QuickList));
  EXPECT_EQ(" No Quicklist selected ", Window().header[3]);  // No: the status is not refreshed
  EXPECT_EQ(0u, logic.List().Count());

  FakeDesktop laterDesktop;
  FakeWindows laterWindows;
  ListPackageLogic later(fs, laterDesktop, laterWindows);
  RunCommand(laterDesktop, [&later] { later.FormCreate(); });
  RunCommand(laterDesktop, [&later] { later.FormActivate(); });
  EXPECT_EQ(dir.File("fav.gdl"), later.State().QuickListFile);
  EXPECT_TRUE(later.Window().IsEnabled(Control::QuickList));
  EXPECT_EQ(" Quicklist=fav.gdl", later.Window().header[3]);
  RunCommand(laterDesktop, [&later] { later.QuickListClick(); });
  EXPECT_EQ(std::vector<std::string>{LowerAZ(dir.File("a.mod"))}, testing::TextsOf(later.List()));
  EXPECT_EQ("fav", later.Window().packName);
  EXPECT_EQ("Files: 0/1", later.Window().header[0]);
}

TEST_F(ListPackageLogicTest, ARefusedQuickListWriteIsReportedWithTheSettingsFile) {
  dir.Write("fav.gdl", "Gandrola-Listfile\r\n");
  Start();
  fs.refuseWritesWithCode = 5;
  desktop.ExpectOpenFileDialog(dir.File("fav.gdl"));
  desktop.ExpectErrorBox("Unable to write to " + dir.File("Gandrola.ini"));
  RunCommand(desktop, [this] { logic.SelectQuickList1Click(); });
  EXPECT_EQ(dir.File("fav.gdl"), logic.State().QuickListFile);
  EXPECT_FALSE(Window().IsEnabled(Control::QuickList));
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

// The menu's list-file commands reach the list files; a new package forgets the dialogs' names.
TEST_F(ListPackageLogicTest, SaveNewPackageAndLoadGiveTheSameList) {
  for (const char* name : {"a.mod", "b.mod"}) dir.Write(name, "x");
  Start();
  AddEntries({LowerAZ(dir.File("b.mod")), LowerAZ(dir.File("a.mod"))});
  desktop.ExpectSaveFileDialog(dir.File("party.gdl"));
  logic.SpdCloseClick();
  EXPECT_EQ("party", Window().packName);
  EXPECT_EQ(" Pack name valid     ", Window().header[2]);
  const std::vector<std::string> saved = Entries();

  logic.Newpackage1Click();
  EXPECT_EQ("", Window().saveDialog1FileName);
  desktop.ExpectOpenFileDialog(dir.File("party.gdl"));
  logic.SpdOpenClick();
  EXPECT_EQ(saved, Entries());
  EXPECT_EQ("party", Window().packName);
  EXPECT_EQ("Files: 0/2", Window().header[0]);

  desktop.ExpectOpenFileDialog(dir.File("party.gdl"));
  logic.MergeList1Click();
  EXPECT_EQ(4u, logic.List().Count());
  EXPECT_FALSE(logic.State().MergeMode);
  desktop.ExpectSaveFileDialog(std::nullopt);
  logic.SaveList2Click();
  EXPECT_EQ(dir.File("party.gdl"), desktop.fileDialogs.back().fileName);  // the loaded file is offered
}

TEST_F(ListPackageLogicTest, QuitAndClose) {
  Start();
  const auto writesAtStart = fs.writes.size();
  logic.State().UndoList = {"/a"};
  logic.Quit1Click();
  EXPECT_TRUE(logic.State().UndoList.empty());
  logic.SpdClose1Click();
  EXPECT_EQ((std::vector<std::string>{"close", "close"}), windows.log);
  logic.FormClose();
  EXPECT_EQ(writesAtStart, fs.writes.size());  // nothing is written on the way out
}

}  // namespace
}  // namespace gandrola

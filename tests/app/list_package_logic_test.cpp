// The QuickList across a restart, list files through the main window, and the way out.
#include <gtest/gtest.h>

#include "app/list_package_fixture.h"
#include "platform/show_errors.h"
#include "platform/text.h"
#include "state/pack_state.h"

namespace gandrola {
namespace {

using testing::FakeDesktop;
using testing::FakeWindows;
using testing::ListPackageLogicTest;

// The second logic shares fs and the directory, so it reads the QuickListFile that the first wrote
// to the settings file. The first run declines loading: its button is enabled but header 3 is
// stale. In the second run the button is enabled at start, and loading gives lower-cased entries
// and a pack name taken from the list file's base name.
TEST_F(ListPackageLogicTest, TheQuickListSurvivesARestart) {
  dir.Write("a.mod", "x");
  // A list file is the header line, then one path per line, each ending in CRLF.
  dir.Write("fav.gdl", std::string(kListHeader) + "\r\n" + dir.File("a.mod") + "\r\n");
  Start();
  EXPECT_FALSE(Window().IsEnabled(Control::QuickList));
  desktop.ExpectOpenFileDialog(dir.File("fav.gdl"));
  desktop.ExpectConfirm("Load Quicklist now ?", false);
  RunShowingErrors(desktop, [this] { logic.SelectQuickList1Click(); });
  EXPECT_TRUE(Window().IsEnabled(Control::QuickList));
  EXPECT_EQ(" No Quicklist selected ", Window().header[3]);  // No: the status is not refreshed
  EXPECT_EQ(0u, logic.List().Count());

  FakeDesktop laterDesktop;
  FakeWindows laterWindows;
  ListPackageLogic later(fs, laterDesktop, laterWindows);
  RunShowingErrors(laterDesktop, [&later] { later.FormCreate(); });
  RunShowingErrors(laterDesktop, [&later] { later.FormActivate(); });
  EXPECT_EQ(dir.File("fav.gdl"), later.State().QuickListFile);
  EXPECT_TRUE(later.Window().IsEnabled(Control::QuickList));
  EXPECT_EQ(" Quicklist=fav.gdl", later.Window().header[3]);
  RunShowingErrors(laterDesktop, [&later] { later.QuickListClick(); });
  EXPECT_EQ(std::vector<std::string>{LowerAZ(dir.File("a.mod"))}, testing::TextsOf(later.List()));
  EXPECT_EQ("fav", later.Window().packName);
  EXPECT_EQ("Files: 0/1", later.Window().header[0]);
}

// With writes refused with code 5, the error box names the settings file. QuickListFile is still
// set in the state, yet the QuickList button stays disabled.
TEST_F(ListPackageLogicTest, ARefusedQuickListWriteIsReportedWithTheSettingsFile) {
  dir.Write("fav.gdl", std::string(kListHeader) + "\r\n");
  Start();
  fs.refuseWritesWithCode = 5;
  desktop.ExpectOpenFileDialog(dir.File("fav.gdl"));
  desktop.ExpectErrorBox("Unable to write to " + dir.File("Gandrola.ini"));
  RunShowingErrors(desktop, [this] { logic.SelectQuickList1Click(); });
  EXPECT_EQ(dir.File("fav.gdl"), logic.State().QuickListFile);
  EXPECT_FALSE(Window().IsEnabled(Control::QuickList));
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

// The menu's list-file commands reach the list files; a new package forgets the dialogs' names.
TEST_F(ListPackageLogicTest, SaveNewPackageAndLoadGiveTheSameList) {
  // Saving through SpdCloseClick takes the pack name from the saved file's base name. Opening it
  // after New package gives the same list back, and merging it again doubles the count to 4 and
  // leaves MergeMode false. The cancelled save dialog was offered the loaded file's name.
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

// Quit1Click empties UndoList, and it and SpdClose1Click each log one "close". FormClose and the
// rest write nothing to the file system.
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

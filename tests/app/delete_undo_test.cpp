// Delete, Undo and New package.
#include <gtest/gtest.h>

#include "app/list_package_fixture.h"
#include "platform/show_errors.h"

namespace gandrola {
namespace {

using testing::ListPackageLogicTest;

// Deleting rows 1 and 3 keeps them for Undo. The next delete replaces that list with "/a". Undo
// then restores "/a" beside the one added meanwhile, clears the selection and disables Undo1.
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

// With nothing selected, the menu's Delete removes no entry but empties UndoList and disables
// Undo1.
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

// Pack name, entries and an enabled ZipBtn let UpdateStatus enable OKBtn. Deleting every entry
// disables it again, while UndoList keeps both entries.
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

// The list holds two. After "/c" comes in, Undo can restore only one of "/a" and "/b" before the
// list is full. UndoList still keeps both, and the cursor returns to default after the error box.
TEST_F(ListPackageLogicTest, AnUndoIntoAFullListKeepsWhatItCouldNotRestore) {
  ListPackageLogic small(fs, desktop, windows);
  small.List() = PackageList(2);
  small.List().Add(std::vector<std::string>{"/a", "/b"});
  small.List().SetSelected(0, true);
  small.List().SetSelected(1, true);
  small.DeleteBtnClick();
  small.List().Add(std::vector<std::string>{"/c"});
  desktop.ExpectErrorBox("Unable to insert a line");
  RunShowingErrors(desktop, [&small] { small.Undo1Click(); });
  EXPECT_EQ(2u, small.List().Count());
  EXPECT_EQ((std::vector<std::string>{"/a", "/b"}), small.State().UndoList);
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

// New package checks the ARJ button again after ZIP was chosen. It empties the list, UndoList, the
// pack name, the open dialog's file name and the header counts.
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

}  // namespace
}  // namespace gandrola

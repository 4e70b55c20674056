/*
 * Tests Copy, Cut, Paste and Undo of the main window's logic, mostly on entries naming files
 * written into the test directory. Each test fills the list through List(), selects rows, calls a
 * click handler, then checks the clipboard text, the entries left, UndoList, the desktop's log of
 * cursor and message events, and which controls are enabled. Clipboard text is each entry followed
 * by ";", in list order. A Copy or Cut that is refused leaves the clipboard, the list and UndoList
 * exactly as they were.
 */
#include <gtest/gtest.h>

#include "app/list_package_fixture.h"
#include "app/list_package_logic.h"
#include "app/main_window_controls.h"
#include "platform/files.h"
#include "platform/show_errors.h"
#include "platform/text.h"

namespace gandrola {
namespace {

using testing::FakeDesktop;

// Copy, Cut and Paste on a list of files that exist.
class ClipboardCommandsTest : public testing::ListPackageLogicTest {
 protected:
  // Each file holds "x", so the entries built from these names stand for files that exist, which
  // file-manager pastes need.
  void SetUp() override {
    for (const char* name : {"a.mod", "b.mod", "c.mod", "d.mod"}) dir.Write(name, "x");
  }
  // The entry of a file in the directory, as the chooser would store it.
  std::string Entry(const std::string& name) const { return LowerAZ(dir.File(name)); }
  // Maps plain file names to entries in the same order, so expected lists can be written as names.
  std::vector<std::string> EntriesOf(const std::vector<std::string>& names) const {
    std::vector<std::string> entries;
    for (const std::string& name : names) entries.push_back(Entry(name));
    return entries;
  }
  // Listed is Entries under another name.
  std::vector<std::string> Listed() { return Entries(); }
};

// The rows are selected as 3 then 1, yet the text reads b before d: Copy follows list order. It
// removes nothing, keeps both rows selected, leaves the undo list alone and enables Paste1.
TEST_F(ClipboardCommandsTest, CopyWritesTheSelectionInListOrder) {
  logic.List().Add(EntriesOf({"a.mod", "b.mod", "c.mod", "d.mod"}));
  logic.State().UndoList = {"/x"};
  Select({3, 1});
  logic.Copy1Click();
  EXPECT_EQ(Entry("b.mod") + ";" + Entry("d.mod") + ";", desktop.clipboard);
  EXPECT_EQ(EntriesOf({"a.mod", "b.mod", "c.mod", "d.mod"}), Listed());
  EXPECT_EQ(2u, logic.List().SelectedCount());
  EXPECT_EQ(std::vector<std::string>{"/x"}, logic.State().UndoList);
  EXPECT_EQ((std::vector<std::string>{"cursor hourglass", "cursor default"}), desktop.log);
  EXPECT_TRUE(logic.Window().IsEnabled(Control::Paste1));
}

// Rows 2 and 0 are cut. The clipboard gets "a;c;", b alone stays, and UndoList holds the cut
// entries in list order. The header then reads 0/1, with nothing selected and one entry left.
TEST_F(ClipboardCommandsTest, CutCanBeUndoneAndLeavesItsTextOnTheClipboard) {
  logic.List().Add(EntriesOf({"a.mod", "b.mod", "c.mod"}));
  Select({2, 0});
  logic.Cut1Click();
  const std::string cutText = Entry("a.mod") + ";" + Entry("c.mod") + ";";
  EXPECT_EQ(cutText, desktop.clipboard);
  EXPECT_EQ(EntriesOf({"b.mod"}), Listed());
  EXPECT_EQ(EntriesOf({"a.mod", "c.mod"}), logic.State().UndoList);
  EXPECT_TRUE(logic.Window().IsEnabled(Control::Undo1));
  EXPECT_EQ("Files: 0/1", logic.Window().header[0]);

  // Undo puts a and c back and leaves the cut text on the clipboard.
  logic.Undo1Click();
  EXPECT_EQ(EntriesOf({"a.mod", "b.mod", "c.mod"}), Listed());
  EXPECT_EQ(cutText, desktop.clipboard);
}

// A Copy that puts nothing on the clipboard, and the Cut around it, which then deletes nothing either.
TEST_F(ClipboardCommandsTest, WhatCannotBeCopiedIsNeitherCopiedNorCut) {
  // Indexes 0 to count-1, used to select every row.
  const auto allOf = [](std::size_t count) {
    std::vector<std::size_t> indexes(count);
    for (std::size_t i = 0; i < count; ++i) indexes[i] = i;
    return indexes;
  };
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::size_t> selected;
    std::string message;  // the error message shown, if any
  };
  // In the last row each entry takes 255 bytes with its ";". That is 101 × 255 = 25755, over the
  // 25499 allowed. In the second row, "/b;c" is refused because it holds a ";".
  const Row rows[] = {
      {"nothing selected", {"/a"}, {}, ""},
      {"an entry with a \";\"",
       {"/a", "/b;c"},
       {0, 1},
       "An entry holds a \";\", which the clipboard takes for the end of an entry. Nothing was copied:\n/b;c"},
      {"more than the clipboard holds", std::vector<std::string>(101, std::string(254, 'x')), allOf(101),
       "The selected entries take 25755 bytes on the clipboard, more than the 25499 it holds. Nothing was copied."},
  };
  // Every row is run once as Copy and once as Cut, each with a fresh desktop and logic, so one
  // run's log and clipboard cannot leak into the next.
  for (const Row& row : rows) {
    for (const bool cut : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (cut ? ", Cut" : ", Copy"));
      FakeDesktop rowDesktop;
      ListPackageLogic rowLogic(fs, rowDesktop, windows);
      rowLogic.List().Add(row.entries);
      for (const auto index : row.selected) rowLogic.List().SetSelected(index, true);
      rowLogic.State().UndoList = {"/x"};
      // A known text is set beforehand, so the test can show that a refused copy never touches it.
      rowDesktop.clipboard = "before;";
      if (!row.message.empty()) rowDesktop.ExpectMessage(MessageKind::Error, row.message);

      RunShowingErrors(rowDesktop, [&] { cut ? rowLogic.Cut1Click() : rowLogic.Copy1Click(); });

      EXPECT_EQ("before;", rowDesktop.clipboard);
      EXPECT_EQ(row.entries, testing::TextsOf(rowLogic.List()));
      EXPECT_EQ(std::vector<std::string>{"/x"}, rowLogic.State().UndoList);  // the last delete can still be undone
      // The message comes with the default cursor.
      std::vector<std::string> log = {"cursor hourglass", "cursor default"};
      // The error message follows the hourglass and default cursor of the copy step.
      if (!row.message.empty()) log.push_back("message Error: " + row.message);
      // Cut sets the default cursor once more after its copy part.
      if (cut) log.push_back("cursor default");
      EXPECT_EQ(log, rowDesktop.log);
    }
  }
}

TEST_F(ClipboardCommandsTest, PasteAddsOnlyWhatTheListLacks) {
  logic.List().Add(EntriesOf({"a.mod", "b.mod", "c.mod"}));
  Select({0, 1, 2});
  logic.Copy1Click();
  // Clearing the log leaves only Paste's own cursor events to compare.
  desktop.log.clear();
  logic.Paste1Click();  // the text just copied: every entry is there already
  EXPECT_EQ(EntriesOf({"a.mod", "b.mod", "c.mod"}), Listed());
  EXPECT_EQ((std::vector<std::string>{"cursor hourglass", "cursor default"}), desktop.log);

  // Cut, Paste of the cut text, Undo: the entry stands twice.
  logic.List().SetSelected(1, false);
  logic.List().SetSelected(2, false);
  // Only a is still selected, so the clipboard now holds just a's entry and a leaves the list.
  logic.Cut1Click();
  EXPECT_EQ(EntriesOf({"b.mod", "c.mod"}), Listed());
  logic.Paste1Click();
  EXPECT_EQ(EntriesOf({"a.mod", "b.mod", "c.mod"}), Listed());
  // Paste leaves nothing selected, and the header counts three entries.
  EXPECT_EQ(0u, logic.List().SelectedCount());
  EXPECT_EQ("Files: 0/3", logic.Window().header[0]);
  // Undo puts a back even though Paste already restored it, so the entry appears twice.
  logic.Undo1Click();
  EXPECT_EQ(EntriesOf({"a.mod", "a.mod", "b.mod", "c.mod"}), Listed());
}

// Paste is offered when the clipboard holds text, even empty text, or file URLs. It is withdrawn
// only when it holds neither. UpdateStatus recomputes both paste controls.
TEST_F(ClipboardCommandsTest, PasteIsOfferedForTextOrFiles) {
  struct Row {
    const char* name;
    std::optional<std::string> text;
    std::optional<std::vector<std::string>> urls;
    bool paste;
  };
  const Row rows[] = {
      {"an empty clipboard", std::nullopt, std::nullopt, false},
      {"text", "a.mod;", std::nullopt, true},
      {"empty text", "", std::nullopt, true},
      {"files of a file manager", std::nullopt, std::vector<std::string>{"file:///tmp/a.mod"}, true},
      {"both", "/tmp/a.mod", std::vector<std::string>{"file:///tmp/a.mod"}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    desktop.clipboard = row.text;
    desktop.clipboardUrls = row.urls;
    logic.UpdateStatus();
    EXPECT_EQ(row.paste, logic.Window().IsEnabled(Control::Paste1));
    EXPECT_EQ(row.paste, logic.Window().IsEnabled(Control::SpdPaste1));
  }
}

// a.mod is already listed and is not added again. The upper-case URL arrives as the same entry as
// the lower-cased b.mod path. The directory URL adds nothing.
TEST_F(ClipboardCommandsTest, FilesCopiedInAFileManagerPaste) {
  logic.List().Add(EntriesOf({"a.mod"}));
  desktop.clipboardUrls = {"file://" + dir.File("a.mod"), "file://" + dir.File("B.MOD"), "file://" + dir.Path()};
  logic.Paste1Click();
  EXPECT_EQ(EntriesOf({"a.mod", "b.mod"}), Listed());
}

// The list is made with room for three, so the paste stops with b and c in. Pasted text is kept as
// written, with no path added, and the cursor returns to default after the error.
TEST_F(ClipboardCommandsTest, AFullListEndsThePasteWithTheEntriesBeforeStaying) {
  logic.List() = PackageList(3);
  logic.List().Add(EntriesOf({"a.mod"}));
  desktop.clipboard = "b.mod;c.mod;d.mod;";
  desktop.ExpectErrorBox("Unable to insert a line");
  RunShowingErrors(desktop, [this] { logic.Paste1Click(); });
  EXPECT_EQ((std::vector<std::string>{Entry("a.mod"), "b.mod", "c.mod"}), Listed());
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

}  // namespace
}  // namespace gandrola

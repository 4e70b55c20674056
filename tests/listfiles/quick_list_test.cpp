// The QuickList: chosen, stored, loaded with its button; and names too long for the dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "listfiles/list_file_fixture.h"
#include "state/pack_state.h"

namespace gandrola {
namespace {

using testing::ListFileLogicTest;
using testing::Lowered;

// Choosing a QuickList stores its path in state, writes it once through quickLoadWrites and
// enables the button before the question is asked, so both answers check all three; only Yes loads
// the file and refreshes the status.
TEST_F(ListFileLogicTest, ChoosingTheQuickListStoresItAndOffersToLoadIt) {
  const auto files = Files({"a.mod"});
  const std::string fav = ListFile("lists/fav.gdl", {kListHeader, files[0]});
  const std::string question = "confirm: Load Quicklist now ?";
  struct Row {
    const char* name;
    bool yes;
    std::vector<std::string> entries;  // the list before: {"/old"}
    std::vector<std::string> log;
  };
  const Row rows[] = {
      {"Yes loads it in place of the list",
       true,
       {files[0]},
       {"open dialog", question, "cursor hourglass", "UpdateStatus"}},
      {"No leaves the list, and the status is not refreshed", false, {"/old"}, {"open dialog", question}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // StartRow puts back the list {"/old"} and the pack name "before" that the rows' expectations
    // rely on.
    StartRow();
    state.QuickListFile = "/old/quick.gdl";
    quickListEnabled = false;
    quickLoadWrites.clear();
    desktop.ExpectOpenFileDialog(fav);
    desktop.ExpectConfirm("Load Quicklist now ?", row.yes);

    Run(&ListFileLogic::SelectQuickList1Click);

    EXPECT_EQ("/old/quick.gdl", desktop.fileDialogs.at(0).fileName);  // the dialog opens on the current QuickList
    EXPECT_EQ(fav, state.QuickListFile);
    EXPECT_EQ(std::vector<std::string>{fav}, quickLoadWrites);
    EXPECT_TRUE(quickListEnabled);
    EXPECT_EQ(Lowered(row.entries), Entries());
    EXPECT_EQ(row.yes ? "fav" : "before", packName);
    EXPECT_EQ(row.log, desktop.log);
  }
}

// A choice that is not taken stores nothing and leaves the QuickList as it was.
TEST_F(ListFileLogicTest, AChoiceNotTakenChangesNothing) {
  // "adir/x" makes adir an existing directory, and the second name puts a real file with a line
  // break in its name on disk.
  Files({"adir/x", "line\nbreak.gdl"});
  // mkfifo makes a named pipe: a path that exists but is not an ordinary file.
  ASSERT_EQ(0, mkfifo(dir.File("fifo.gdl").c_str(), 0644));
  struct Row {
    const char* name;
    std::optional<std::string> chosen;
    std::optional<std::string> message;
  };
  // Except for a cancel, each refusal shows an error message, and where the message names the path
  // it joins text and path with a lone CR.
  const Row rows[] = {
      {"cancelled", std::nullopt, std::nullopt},
      {"a file that does not exist", dir.File("gone.gdl"), "File doesn't exist."},
      {"a directory", dir.File("adir"),
       "Not chosen as the QuickList, the path names a directory, not an ordinary file:\r" + dir.File("adir")},
      {"a FIFO", dir.File("fifo.gdl"),
       "Not chosen as the QuickList, the path names a FIFO (named pipe), not an ordinary file:\r" + dir.File("fifo.gdl")},
      {"a path holding a line break, which the settings file cannot hold", dir.File("line\nbreak.gdl"),
       "Not chosen as the QuickList, the path holds a line break, which the settings file cannot store."},
      {"a path longer than 255 bytes", "/" + std::string(260, 'q'),
       "Not chosen as the QuickList, the path is longer than 255 bytes:\r/" + std::string(260, 'q')},
  };
  // quickLoadWrites and quickListEnabled are not reset between rows, so each row also checks that
  // no earlier row wrote a name or enabled the button.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    state.QuickListFile = "/old/quick.gdl";
    desktop.log.clear();
    desktop.ExpectOpenFileDialog(row.chosen);
    if (row.message) desktop.ExpectMessage(MessageKind::Error, *row.message);

    Run(&ListFileLogic::SelectQuickList1Click);

    EXPECT_EQ("/old/quick.gdl", state.QuickListFile);
    EXPECT_TRUE(quickLoadWrites.empty());
    EXPECT_FALSE(quickListEnabled);
    EXPECT_EQ("before", packName);
  }
}

// refuseQuickLoad makes the settings write fail, and the expected error names the .ini file in
// dir.
TEST_F(ListFileLogicTest, ARefusedQuickLoadWriteEndsTheChoiceWithTheNameTaken) {
  const std::string fav = ListFile("fav.gdl", {kListHeader});
  list.Add(std::vector<std::string>{"/old"});
  refuseQuickLoad = true;
  desktop.ExpectOpenFileDialog(fav);
  desktop.ExpectErrorBox("Unable to write to " + dir.File("Gandrola.ini"));

  Run(&ListFileLogic::SelectQuickList1Click);

  // The name is taken for this run; the button, the question and the load do not follow.
  EXPECT_EQ(fav, state.QuickListFile);
  EXPECT_FALSE(quickListEnabled);
  EXPECT_EQ(std::vector<std::string>{"/old"}, Entries());
  EXPECT_EQ("before", packName);
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

TEST_F(ListFileLogicTest, TheQuickListButtonLoadsTheQuickListInPlaceOfTheList) {
  const auto files =
      Files({"a.mod", "Very Long Directory Names/For A Path Past The Old Dialogs/Seventy-Nine Bytes/b.mod"});
  const std::string quick =
      ListFile("Very Long Directory Names/For A Path Past The Old Dialogs/Seventy-Nine Bytes/Quick.Party.gdl",
               {kListHeader, files[0], files[1]});
  // The path must be longer than 79 bytes, or the row would not test a long path at all.
  ASSERT_GT(quick.size(), 79u);
  struct Row {
    const char* name;
    std::string quickList;
    std::optional<std::string> message;
    std::vector<std::string> entries;  // the list before: {"/old"}
    std::string packName;
  };
  // In the second row the QuickList is missing: the list stays as it was, but the pack name still
  // comes from its name part, and openDialog1FileName and the status are updated.
  const Row rows[] = {
      {"a long path loads the file it names", quick, {}, {files[0], files[1]}, "Quick"},
      {"a QuickList gone since: the list stays, the pack name and the status follow",
       dir.File("gone.gdl"),
       "File doesn't exist",
       {"/old"},
       "gone"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartRow();
    state.QuickListFile = row.quickList;
    if (row.message) desktop.ExpectMessage(MessageKind::Error, *row.message);

    Run(&ListFileLogic::QuickListClick);

    EXPECT_EQ(Lowered(row.entries), Entries());
    EXPECT_EQ(row.packName, packName);
    EXPECT_EQ(row.quickList, openDialog1FileName);  // the next load and save offer it
    EXPECT_EQ("UpdateStatus", desktop.log.back());
    EXPECT_FALSE(state.MergeMode);
  }
}

TEST_F(ListFileLogicTest, LongChosenPathsAreRefusedNotCut) {
  list.Add(std::vector<std::string>{"/a.mod"});
  // The length works out to dir.size() + 1 + (255 - dir.size()) = 256, one byte over the limit.
  const std::string longPath = dir.Path() + "/" + std::string(255 - dir.Path().size(), 's');
  ASSERT_EQ(256u, longPath.size());
  desktop.ExpectSaveFileDialog(longPath);
  desktop.ExpectMessage(MessageKind::Error, "Not saved, the path is longer than 255 bytes:\r" + longPath);
  Run(&ListFileLogic::SaveList2Click);
  // An empty directory shows the refusal came before any file, even a temporary one, was made.
  EXPECT_EQ(0, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));  // nothing written
  // The refused name is not kept as the next save's default either.
  EXPECT_EQ("", saveDialog1FileName);
  EXPECT_EQ("before", packName);

  // Cutting off the last byte gives exactly 255 bytes, the longest path that is taken, and the
  // save then goes through.
  const std::string longest = longPath.substr(0, 255);
  desktop.ExpectSaveFileDialog(longest);
  Run(&ListFileLogic::SaveList2Click);
  // The file is read by its name relative to dir, which means cutting off dir's path and the
  // slash.
  EXPECT_EQ(std::string(kListHeader) + "\r\n/a.mod\r\n", dir.Read(longest.substr(dir.Path().size() + 1)));
}

}  // namespace
}  // namespace gandrola

// A list-file load shows how far it has read, and the user may cancel it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "listfiles/list_file_fixture.h"
#include "state/pack_state.h"

namespace gandrola {
namespace {

using testing::ListFileLogicTest;
using testing::Lowered;

enum class Command { Load, Merge, QuickList };

class ListFileProgressTest : public ListFileLogicTest {
 protected:
  ListFileProgressTest() {
    files = Files({"a.mod", "b.mod", "songs/c.xm", "d.mod"});
    listFile = ListFile("party.gdl", {kListHeader, files[3], files[0], files[2], files[1]});
    // Small pieces make many steps of a small file.
    fs.readPieceBytes = 16;
  }

  // Runs command on the list file from the state of every row: the list {"/old"}, the pack name
  // "before", the last list loaded "earlier.gdl".
  void RunFromRowStart(Command command, std::size_t cancelAt) {
    StartRow();
    desktop.progressBegun.clear();
    desktop.progressSteps.clear();
    desktop.progressEnded = 0;
    desktop.cancelAtProgressStep = cancelAt;
    openDialog1FileName = dir.File("earlier.gdl");
    state.QuickListFile = listFile;
    desktop.cursor = Cursor::Default;
    switch (command) {
      case Command::Load:
        desktop.ExpectOpenFileDialog(listFile);
        Run(&ListFileLogic::LoadList1Click);
        break;
      case Command::Merge:
        desktop.ExpectOpenFileDialog(listFile);
        Run(&ListFileLogic::MergeList1Click);
        break;
      case Command::QuickList: Run(&ListFileLogic::QuickListClick); break;
    }
  }

  std::vector<std::string> files;
  std::string listFile;
};

TEST_F(ListFileProgressTest, ALoadRunsUnderProgressAndACancelLeavesEverythingAsItWas) {
  // How many steps the whole file takes, from a load that runs to its end.
  RunFromRowStart(Command::Load, 0);
  const std::size_t allSteps = desktop.progressSteps.size();
  ASSERT_GT(allSteps, 4U) << "the file must be read in several pieces";

  struct Row {
    const char* name;
    Command command;
    std::size_t cancelAt;  // 0: never
    std::vector<std::string> entries;
    std::string caption;
  };
  const std::string loading = "Load Gandrola-list: Reading party.gdl";
  const std::string merging = "Merge Gandrola-list: Reading party.gdl";
  const std::vector<std::string> all = Lowered({files[0], files[1], files[3], files[2]});  // the list's order
  const std::vector<std::string> merged = {"/old", all[0], all[1], all[2], all[3]};
  const std::vector<std::string> unchanged = {"/old"};
  const Row rows[] = {
      {"a load run through replaces the list", Command::Load, 0, all, loading},
      {"a merge run through adds to the list", Command::Merge, 0, merged, merging},
      {"the QuickList run through", Command::QuickList, 0, all, loading},
      {"a load cancelled at once", Command::Load, 1, unchanged, loading},
      {"a load cancelled half-way, lines already read", Command::Load, allSteps / 2, unchanged, loading},
      {"a load cancelled at the end of the file, every line read", Command::Load, allSteps, unchanged, loading},
      {"a merge cancelled at once", Command::Merge, 1, unchanged, merging},
      {"a merge cancelled half-way", Command::Merge, allSteps / 2, unchanged, merging},
      {"the QuickList cancelled half-way", Command::QuickList, allSteps / 2, unchanged, loading},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunFromRowStart(row.command, row.cancelAt);
    const bool cancelled = row.cancelAt != 0;

    EXPECT_EQ(row.entries, Entries());
    EXPECT_EQ(std::vector<std::string>{row.caption}, desktop.progressBegun);
    EXPECT_EQ(1U, desktop.progressEnded);
    EXPECT_FALSE(state.MergeMode);
    EXPECT_EQ(Cursor::Default, desktop.cursor);
    EXPECT_TRUE(desktop.ScriptDone());
    // Asked no more after the cancel; run through, to the file's end, never going back.
    ASSERT_EQ(cancelled ? row.cancelAt : allSteps, desktop.progressSteps.size());
    for (std::size_t i = 0; i < desktop.progressSteps.size(); ++i) {
      EXPECT_EQ(std::filesystem::file_size(listFile), desktop.progressSteps[i].total);
      if (i > 0) {
        EXPECT_LT(desktop.progressSteps[i - 1].done, desktop.progressSteps[i].done);
      }
    }
    if (cancelled) {
      EXPECT_EQ("before", packName);
      EXPECT_EQ(dir.File("earlier.gdl"), openDialog1FileName) << "the next load and the save offer the last list";
      EXPECT_EQ(0, std::count(desktop.log.begin(), desktop.log.end(), "UpdateStatus"));
    } else {
      EXPECT_EQ("party", packName);
      EXPECT_EQ(listFile, openDialog1FileName);
      EXPECT_EQ(desktop.progressSteps.back().total, desktop.progressSteps.back().done);
      EXPECT_EQ("UpdateStatus", desktop.log.back());
    }
  }
}

// Without line breaks a file is one line however long: reading through it is followed, and cancelled,
// all the same.
TEST_F(ListFileProgressTest, AFileWithoutLineBreaksIsReadUnderProgressToo) {
  dir.Write("endless.gdl", std::string(1 << 20, 'x'));
  fs.readPieceBytes = 0;
  list.Add(std::vector<std::string>{"/old"});
  openDialog1FileName = dir.File("endless.gdl");
  desktop.cancelAtProgressStep = 3;
  desktop.ExpectConfirm(testing::kNotAList, true, MessageKind::Error);

  EXPECT_EQ(ListFileLogic::LoadEnd::Cancelled, logic.LoadListFile());

  EXPECT_EQ(std::vector<std::string>{"/old"}, Entries());
  ASSERT_EQ(3U, desktop.progressSteps.size());
  EXPECT_LT(desktop.progressSteps.back().done, desktop.progressSteps.back().total);
}

// A failure while the progress shows closes it before the error box.
TEST_F(ListFileProgressTest, AReadFailureEndsTheProgressBeforeTheErrorBox) {
  fs.failReadsWithErrno = EIO;
  fs.bytesBeforeReadFails = 40;
  openDialog1FileName = listFile;
  EXPECT_THROW(logic.LoadListFile(), IoError);
  EXPECT_EQ(1U, desktop.progressBegun.size());
  EXPECT_EQ(1U, desktop.progressEnded);
}

}  // namespace
}  // namespace gandrola

// Save of list files: the bytes, the overwrite question, a failure half-way.
#include <gtest/gtest.h>

#include <filesystem>

#include "listfiles/list_file_fixture.h"
#include "state/pack_state.h"
#include "support/file_size_limit.h"

namespace gandrola {
namespace {

using testing::ListFileLogicTest;
using testing::Lowered;
using testing::TempDir;

// The entries go in out of order, and the expected bytes show the save writes them in the list's
// sorted order: the header line, then "/a.mod", then "/b.mod", each ended by CR LF.
TEST_F(ListFileLogicTest, SaveWritesTheHeaderAndTheEntriesWithCrLf) {
  list.Add(std::vector<std::string>{"/b.mod", "/a.mod"});
  saveDialog1FileName = "/earlier/saved.gdl";
  // The dialog hands back a name that already ends in ".gdl", and the pack name is the part before
  // it: "mix.gdl" gives "mix".
  desktop.ExpectSaveFileDialog(dir.File("mix.gdl"));  // the dialog added the extension to "mix"
  Run(&ListFileLogic::SaveList2Click);

  // The dialog opens on saveDialog1FileName because openDialog1FileName holds no loaded list here.
  EXPECT_EQ("/earlier/saved.gdl", desktop.fileDialogs.at(0).fileName);  // no list loaded: the last saved name
  EXPECT_EQ(std::string(kListHeader) + "\r\n/a.mod\r\n/b.mod\r\n", dir.Read("mix.gdl"));
  EXPECT_EQ("mix", packName);
  EXPECT_EQ(dir.File("mix.gdl"), saveDialog1FileName);
  EXPECT_EQ((std::vector<std::string>{"save dialog", "cursor hourglass", "UpdateStatus"}), desktop.log);

  // A cleared list still saves its header line, so an empty list is written as the header alone.
  list.Clear();
  desktop.ExpectSaveFileDialog(dir.File("empty.gdl"));
  Run(&ListFileLogic::SaveList2Click);
  EXPECT_EQ(std::string(kListHeader) + "\r\n", dir.Read("empty.gdl"));
}

TEST_F(ListFileLogicTest, SaveOffersTheFileTheLoadDialogHolds) {
  openDialog1FileName = dir.File("loaded.gdl");
  saveDialog1FileName = dir.File("saved.gdl");
  // std::nullopt makes the scripted dialog act as if it was cancelled.
  desktop.ExpectSaveFileDialog(std::nullopt);
  Run(&ListFileLogic::SaveList2Click);
  // When both names are set, the open dialog's name is the one offered, ahead of the last saved
  // name.
  EXPECT_EQ(dir.File("loaded.gdl"), desktop.fileDialogs.at(0).fileName);
  // Cancelled: nothing more, not even UpdateStatus.
  EXPECT_EQ(std::vector<std::string>{"save dialog"}, desktop.log);
  EXPECT_EQ("before", packName);
}

TEST_F(ListFileLogicTest, AnExistingFileIsOverwrittenOnlyOnYes) {
  list.Add(std::vector<std::string>{"/new.mod"});
  // The log records a question as "confirm: " plus its text, while ExpectConfirm takes the bare
  // text.
  const std::string overwrite = "confirm: File already exists.. Overwrite?";
  struct Row {
    const char* name;
    std::string onDisk;  // the file there before
    std::string chosen;
    bool yes;
    std::string packName;
  };
  // The No row still expects the pack name "Party", so the pack name follows the chosen name even
  // when the file is kept. The hidden-file row expects an empty pack name, because the name part
  // before its first full stop is empty.
  const Row rows[] = {
      {"Yes replaces it", "party.gdl", "party.gdl", true, "party"},
      {"No keeps it, yet the pack name follows", "party.gdl", "Party.gdl", false, "Party"},
      {"found without regard to case", "PARTY.GDL", "party.gdl", true, "party"},
      {"a hidden file is asked about too", ".party.gdl", ".party.gdl", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a fresh directory, so the file on disk and the one-file count see nothing from
    // earlier rows.
    TempDir rowDir;
    rowDir.Write(row.onDisk, "old");
    packName = "before";
    desktop.log.clear();
    desktop.ExpectSaveFileDialog(rowDir.File(row.chosen));
    desktop.ExpectConfirm("File already exists.. Overwrite?", row.yes);

    Run(&ListFileLogic::SaveList2Click);

    EXPECT_EQ(row.yes ? std::string(kListHeader) + "\r\n/new.mod\r\n" : "old", rowDir.Read(row.onDisk));
    // A single entry shows that choosing "party.gdl" over an existing "PARTY.GDL" writes into that
    // file rather than making a second one.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(rowDir.Path()), {}));  // no second file
    EXPECT_EQ(row.packName, packName);
    // The hourglass shows up only on Yes, so writing starts only after the answer; UpdateStatus
    // comes last on both answers.
    EXPECT_EQ(row.yes ? (std::vector<std::string>{"save dialog", overwrite, "cursor hourglass", "UpdateStatus"})
                      : (std::vector<std::string>{"save dialog", overwrite, "UpdateStatus"}),
              desktop.log);
  }
}

// A save that fails leaves the old file whole and nothing beside it, and ends the command.
TEST_F(ListFileLogicTest, AFailedSaveLeavesTheOldFileWhole) {
  std::vector<std::string> many;
  // A thousand entries of about thirty bytes each come to far more than the 4096-byte limit below,
  // so the write fails part-way through.
  for (int i = 0; i < 1000; ++i) many.push_back("/music/album/track-" + std::to_string(i) + ".mod");
  list.Add(many);
  dir.Write("party.gdl", std::string(kListHeader) + "\r\n/old.mod\r\n");
  // A directory with a list-file name is a target that cannot be opened as a file.
  std::filesystem::create_directories(dir.File("adir.gdl"));
  struct Row {
    const char* name;
    std::string chosen;
    std::string error;
    bool fullDisk;
  };
  const Row rows[] = {
      {"the disk fills half-way", dir.File("party.gdl"), "Disk full", true},
      {"a directory chosen as the file", dir.File("adir.gdl"), "File access denied", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    packName = "before";
    desktop.log.clear();
    desktop.ExpectSaveFileDialog(row.chosen);
    // Only the full-disk row expects the overwrite question; the directory row is expected to fail
    // without being asked.
    if (row.fullDisk) desktop.ExpectConfirm("File already exists.. Overwrite?", true);
    desktop.ExpectErrorBox(row.error);
    {
      // The limit holds only while the save runs; RLIM_INFINITY leaves the directory row's writes
      // unlimited.
      testing::FileSizeLimitScope limit(row.fullDisk ? 4096 : RLIM_INFINITY);
      Run(&ListFileLogic::SaveList2Click);
    }
    EXPECT_EQ(std::string(kListHeader) + "\r\n/old.mod\r\n", dir.Read("party.gdl"));
    // The sorted listing must hold exactly the two names set up, so a failed save leaves no
    // partial or extra file next to its target.
    EXPECT_EQ((std::vector<std::string>{"adir.gdl", "party.gdl"}), [this] {
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
      }
      std::sort(names.begin(), names.end());
      return names;
    }());
    EXPECT_EQ("before", packName);
    // Because the last log entry is not UpdateStatus, the failure ended the command before the
    // status was refreshed.
    EXPECT_NE("UpdateStatus", desktop.log.back());
    EXPECT_EQ(Cursor::Default, desktop.cursor);
  }
}

TEST_F(ListFileLogicTest, SavedAndLoadedAgainTheListIsTheSame) {
  const auto files = Files({"b.mod", "a.mod", "songs/c.xm", "songs/c2.xm"});
  list.Add(files);
  // files[0] is added a second time so that a duplicate entry is written out and read back as two
  // entries.
  list.Add(files[0]);  // a double survives the round trip
  const std::vector<std::string> before = Entries();
  desktop.ExpectSaveFileDialog(dir.File("round.gdl"));
  Run(&ListFileLogic::SaveList2Click);
  list.Clear();
  desktop.ExpectOpenFileDialog(dir.File("round.gdl"));
  Run(&ListFileLogic::LoadList1Click);
  // The loaded list is compared through Lowered, as every load result in these tests is.
  EXPECT_EQ(Lowered(before), Entries());
  EXPECT_EQ("round", packName);
}

}  // namespace
}  // namespace gandrola

/*
 * Tests ListFileLogic, which loads, merges and saves list files and picks the QuickList, against a
 * real temporary directory that is also the current directory. The fixture binds the logic to its
 * own state, list, dialog file names, a RecordingFileSystem that can fail reads part-way, and a
 * FakeDesktop that answers dialogs and questions and logs what was shown. Most tests run a command
 * through Run, as the window would, and compare the list, the pack name, the dialog request and
 * the desktop log. Tables of rows cover header detection, line filtering, case-blind lookup,
 * failures, and paths refused for length or line breaks.
 */
#include "listfiles/list_file_logic.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/errors.h"
#include "platform/run_command.h"
#include "platform/text.h"
#include "support/fake_desktop.h"
#include "support/file_size_limit.h"
#include "support/list_texts.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::RecordingFileSystem;
using testing::TempDir;

// The header line a list file must open with; the tests show it is matched exactly, so another
// case or a trailing blank makes it no header.
constexpr char kHeader[] = "Gandrola-Listfile";
// The question asked when the header is missing; the "\r" splits it into two lines of the message.
constexpr char kNotAList[] = "File is not a Gandrola-list.\rTry to load it anyway?";

// Entries as a load makes them of lines: lower-cased (the temporary directory's name has capitals).
std::vector<std::string> Lowered(std::vector<std::string> texts) {
  // Each entry is lower-cased the way a load enters it, so expectations built from the temp
  // directory's mixed-case paths can be compared with the list.
  for (std::string& text : texts) text = LowerAZ(text);
  return texts;
}

class ListFileLogicTest : public ::testing::Test {
 protected:
  // The logic reads the header to look for from the shared state, so it is set before any test
  // runs.
  ListFileLogicTest() { state.ListHeader = kHeader; }

  // Makes files in the temporary directory (the current one) and returns their full paths.
  std::vector<std::string> Files(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      // Parent directories are created first so nested names such as "songs/c.xm" can be written.
      std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
      // One byte of content makes each name an ordinary, non-empty file that a load will accept.
      dir.Write(name, "x");
      paths.push_back(dir.File(name));
    }
    return paths;
  }
  // Writes a list file of the header and lines, each ended by CR LF, and returns its path.
  std::string ListFile(const std::string& name, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    // The header is passed by callers as the first line; the lines are joined with CR LF as a
    // saved list would be.
    dir.Write(name, JoinTextLines(lines, kCrLf));
    return dir.File(name);
  }
  std::vector<std::string> Entries() const { return testing::TextsOf(list); }
  // The state each row of a table starts from: the list holding "/old", the pack name "before".
  void StartRow() {
    // Each row starts from one known entry so a replace and a merge can be told apart: a replace
    // drops "/old", a merge keeps it.
    list.Clear();
    list.Add(std::vector<std::string>{"/old"});
    packName = "before";
    // The log and the recorded dialogs are cleared so a row's checks see only its own command.
    desktop.log.clear();
    desktop.fileDialogs.clear();
  }
  // Runs a command as the window does: an error it ends with goes to the error box.
  void Run(void (ListFileLogic::*command)()) {
    // RunCommand catches an error the command throws and shows it in the desktop's error box, so a
    // test can check both the box and what the command left behind.
    RunCommand(desktop, [this, command] { (logic.*command)(); });
  }

  // Members are built in declaration order: the directory exists before inDir switches into it,
  // and on destruction the old current directory is restored before the directory is removed.
  TempDir dir;
  CurrentDirectoryScope inDir{dir.Path()};
  RecordingFileSystem fs;
  FakeDesktop desktop;
  PackState state;
  PackageList list;
  std::string packName = "before";
  // These names and the flag are bound into the logic, which writes back into them; the tests read
  // them to see the chosen file, the pack name and the QuickList button state.
  std::string openDialog1FileName;
  std::string saveDialog1FileName;
  std::string openDialog2FileName;
  bool quickListEnabled = false;
  // Each path the logic hands to the second callback, in order.
  std::vector<std::string> quickLoadWrites;  // what was written under "quickload"
  // When set, the QuickLoad write callback throws, imitating a settings file that cannot be
  // written.
  bool refuseQuickLoad = false;
  // Declared last so everything it refers to is already built; the first callback stands for the
  // status refresh, the second for storing the QuickList path.
  ListFileLogic logic{state,
                      list,
                      {packName, openDialog1FileName, saveDialog1FileName, openDialog2FileName, quickListEnabled},
                      fs,
                      desktop,
                      [this] {
                        // Logged so tests can see whether and when the status was refreshed; the
                        // cursor reset imitates what the refresh does to the hourglass.
                        desktop.log.push_back("UpdateStatus");
                        desktop.cursor = Cursor::Default;
                      },
                      [this](const std::string& path) {
                        quickLoadWrites.push_back(path);
                        // The thrown error names the settings file, which is why the refused-write
                        // test expects "Unable to write to" followed by that path.
                        if (refuseQuickLoad) throw SettingsWriteError(dir.File("Gandrola.ini"));
                      }};
};

// What LoadListFile makes of a file: which lines enter the list, and what the user is asked.
TEST_F(ListFileLogicTest, LoadListFileFollowsTheFileAndTheAnswers) {
  // "adir/x" makes "adir" a directory and ".hidden.mod" a hidden file, both of which a list line
  // must not bring in.
  const auto files = Files({"a.mod", "b.mod", "songs/c.xm", "Upper/D.MOD", ".hidden.mod", "adir/x"});
  const std::string a = files[0], b = files[1], d = files[3], hidden = files[4], adir = dir.File("adir");
  struct Row {
    const char* name;
    std::string bytes;
    bool merge;
    // When set, the row expects the missing-header question and gives this answer.
    std::optional<bool> yesToHeaderQuestion;  // nullopt: no question expected
    std::vector<std::string> entries;         // the list before: {"/old"}
    std::vector<std::string> log;
  };
  // A load that finds its header only shows the hourglass; a missing header resets the cursor
  // before asking.
  const std::vector<std::string> loaded = {"cursor hourglass"};
  const std::vector<std::string> asked = {"cursor hourglass", "cursor default", std::string("confirm: ") + kNotAList};
  // The expected entries are written in sorted order, as the list keeps them: the file holding b
  // then a yields {a, b}.
  const Row rows[] = {
      {"a list file replaces the list", JoinTextLines({kHeader, b, a}, kCrLf), false, {}, {a, b}, loaded},
      {"merging keeps the list", JoinTextLines({kHeader, b, a}, kCrLf), true, {}, {"/old", a, b}, loaded},
      {"a line repeated within the file is added twice",
       JoinTextLines({kHeader, a, a}, kCrLf),
       false,
       {},
       {a, a},
       loaded},
      {"lines naming no ordinary file are dropped without a word",
       JoinTextLines({kHeader, "", dir.File("gone.mod"), adir, hidden, a}, kCrLf),
       false,
       {},
       {a},
       loaded},
      {"a line is found without regard to case and enters lower-cased",
       JoinTextLines({kHeader, dir.File("UPPER/d.mod")}, kCrLf),
       false,
       {},
       {dir.File("upper/d.mod")},
       loaded},
      {"a relative line is found from the current directory and stays relative",
       JoinTextLines({kHeader, "songs/c.xm", "./b.mod"}, kCrLf),
       false,
       {},
       {"./b.mod", "songs/c.xm"},
       loaded},
      {"a line holding NUL names no file, not the file before the NUL",
       JoinTextLines({kHeader, a + std::string("\0.mod", 5), b}, kCrLf),
       false,
       {},
       {b},
       loaded},
      {"a hand-made list with LF line ends", std::string(kHeader) + "\n" + a + "\n" + b, false, {}, {a, b}, loaded},
      {"a byte-order mark before the header",
       "\xEF\xBB\xBF" + JoinTextLines({kHeader, a}, kCrLf),
       false,
       {},
       {a},
       loaded},
      {"a Ctrl-Z ends the file", JoinTextLines({kHeader, a}, kCrLf) + "\x1A" + b + "\r\n", false, {}, {a}, loaded},
      {"a header-only file empties the list", JoinTextLines({kHeader}, kCrLf), false, {}, {}, loaded},
      {"no header, No: the list stays", JoinTextLines({b, a}, kCrLf), false, false, {"/old"}, asked},
      {"no header, Yes: the first line is lost though it names a file",
       JoinTextLines({b, a}, kCrLf),
       false,
       true,
       {a},
       asked},
      {"no header, Yes, merging", JoinTextLines({b, a}, kCrLf), true, true, {"/old", a}, asked},
      {"the header in another case is no header",
       JoinTextLines({"GANDROLA-LISTFILE", a}, kCrLf),
       false,
       false,
       {"/old"},
       asked},
      {"the header with blanks after it is no header",
       JoinTextLines({std::string(kHeader) + " ", a}, kCrLf),
       false,
       true,
       {a},
       asked},
      {"an empty file, Yes: the list is emptied", "", false, true, {}, asked},
      {"binary garbage, Yes: nothing names a file",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\xFF\xFE\r\x1B\n\x80",
                   17),
       false,
       true,
       {},
       asked},
  };
  // Every row gets its own desktop, list and logic so answers and logs do not carry over; the
  // fixture's logic stays untouched.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesktop rowDesktop;
    PackageList rowList;
    rowList.Add(std::vector<std::string>{"/old"});
    // The row file is bound as the load dialog's name, which LoadListFile reads; the save and
    // second open names are never used here, so one string serves both.
    std::string name = dir.File("row.gdl"), unused;
    bool enabled = false;
    ListFileLogic rowLogic(
        state, rowList, {packName, name, unused, unused, enabled}, fs, rowDesktop, [] {}, [](const std::string&) {});
    dir.Write("row.gdl", row.bytes);
    // The question is expected only for rows without a valid header.
    if (row.yesToHeaderQuestion) rowDesktop.ExpectConfirm(kNotAList, *row.yesToHeaderQuestion);
    // LoadListFile chooses between replace and merge by this flag alone, so the row sets it
    // directly.
    state.MergeMode = row.merge;

    rowLogic.LoadListFile();

    EXPECT_EQ(Lowered(row.entries), testing::TextsOf(rowList));
    EXPECT_EQ(row.log, rowDesktop.log);
    // LoadListFile does not reset the flag; turning it off is the job of the command that set it.
    EXPECT_EQ(row.merge, state.MergeMode);  // left to the command that set it
  }
}

// Loading without merge twice replaces the list each time; with merge the same two files are added
// again, giving a, a, b, b in sorted order.
TEST_F(ListFileLogicTest, LoadingTheSameFileTwiceGivesNoDoublesMergingItDoes) {
  const auto files = Files({"a.mod", "b.mod"});
  openDialog1FileName = ListFile("list.gdl", {kHeader, files[0], files[1]});
  logic.LoadListFile();
  logic.LoadListFile();
  EXPECT_EQ(Lowered(files), Entries());
  state.MergeMode = true;
  logic.LoadListFile();
  EXPECT_EQ(Lowered({files[0], files[0], files[1], files[1]}), Entries());
}

TEST_F(ListFileLogicTest, AListFileThatIsNoOrdinaryFileIsNotLoaded) {
  Files({"adir/x", ".hidden.gdl"});
  list.Add(std::vector<std::string>{"/old"});
  // A missing file, a directory, a hidden file and an empty name all count as no ordinary file.
  for (const std::string& name : {dir.File("gone.gdl"), dir.File("adir"), dir.File(".hidden.gdl"), std::string()}) {
    SCOPED_TRACE(name);
    openDialog1FileName = name;
    desktop.ExpectMessage(MessageKind::Error, "File doesn't exist");
    desktop.log.clear();
    logic.LoadListFile();
    // The refusal happens before the hourglass is shown, so the message is the only log entry.
    EXPECT_EQ(std::vector<std::string>{"message Error: File doesn't exist"}, desktop.log);  // not even the hourglass
    EXPECT_EQ(std::vector<std::string>{"/old"}, Entries());
  }
}

// The file is stored as "Lists/PARTY.GDL" but asked for in lower case, so only a case-blind lookup
// finds it.
TEST_F(ListFileLogicTest, AListFileIsFoundWithoutRegardToCase) {
  const auto files = Files({"a.mod"});
  ListFile("Lists/PARTY.GDL", {kHeader, files[0]});
  openDialog1FileName = dir.File("lists/party.gdl");
  logic.LoadListFile();
  EXPECT_EQ(Lowered(files), Entries());
}

// A read that fails part-way ends the command with the error box; the lines read before it stay loaded.
TEST_F(ListFileLogicTest, AReadFailureEndsTheCommandKeepingWhatWasRead) {
  const auto files = Files({"a.mod", "b.mod", "c.mod"});
  const std::string listFile = ListFile("list.gdl", {kHeader, files[0], files[1], files[2]});
  // The read fails right after b's line: the header, a and b plus three CR LF pairs (6 bytes); for
  // a 17-byte header and two 20-byte paths that is 63 bytes.
  const std::size_t throughB = std::string(kHeader).size() + files[0].size() + files[1].size() + 6;
  struct Row {
    const char* name;
    bool merge;
    std::size_t bytesBeforeFailing;
    std::vector<std::string> entries;
  };
  const Row rows[] = {
      {"at the header: the list stays", false, 5, {"/old"}},
      {"after two lines: the list was emptied and holds them", false, throughB, {files[0], files[1]}},
      {"merging, after two lines", true, throughB, {"/old", files[0], files[1]}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartRow();
    // The error box text carries the errno number, so EIO shows as "I/O error 5".
    fs.failReadsWithErrno = EIO;
    fs.bytesBeforeReadFails = row.bytesBeforeFailing;
    desktop.ExpectOpenFileDialog(listFile);
    desktop.ExpectErrorBox("I/O error 5");

    Run(row.merge ? &ListFileLogic::MergeList1Click : &ListFileLogic::LoadList1Click);

    EXPECT_EQ(Lowered(row.entries), Entries());
    // The failure ends the command before the pack name is set or the status refreshed.
    EXPECT_EQ("before", packName);  // the command ended at the failure: no pack name, no UpdateStatus
    EXPECT_EQ((std::vector<std::string>{"open dialog", "cursor hourglass", "error box: I/O error 5", "cursor default"}),
              desktop.log);
    // Even a merge that ends in an error leaves MergeMode off and the dialog back as the load
    // dialog.
    EXPECT_FALSE(state.MergeMode);
    EXPECT_EQ("Load Gandrola-list", logic.OpenDialog1().title);
  }
}

TEST_F(ListFileLogicTest, TheLoadCommandRunsTheDialogThenTheLoadThePackNameAndUpdateStatus) {
  const auto files = Files({"a.mod"});
  // The pack name is the file name up to its first dot: "Party.Mix.gdl" gives "Party".
  const std::string party = ListFile("Party.Mix.gdl", {kHeader, files[0]});
  openDialog1FileName = "/earlier/list.gdl";
  state.UndoList = {"/deleted.mod"};
  desktop.ExpectOpenFileDialog(party);
  Run(&ListFileLogic::LoadList1Click);
  EXPECT_EQ(std::vector<std::string>{"/deleted.mod"}, state.UndoList);  // a load leaves the undo alone

  // The load dialog opens on the file chosen last time.
  EXPECT_EQ("/earlier/list.gdl", desktop.fileDialogs.at(0).fileName);
  EXPECT_EQ(Lowered(files), Entries());
  EXPECT_EQ("Party", packName);
  // The chosen file is kept as the load dialog's name, to be offered next time.
  EXPECT_EQ(party, openDialog1FileName);
  EXPECT_EQ((std::vector<std::string>{"open dialog", "cursor hourglass", "UpdateStatus"}), desktop.log);
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

// All the fields of a dialog request, to compare as one value.
std::string Described(const FileDialogRequest& request) {
  // The "must exist" flag is appended only when set, so the save request ends at the file name.
  return request.title + " | " + request.filter + " | " + request.defaultExtension + " | " + request.initialDirectory +
         " | " + request.fileName + (request.fileMustExist ? " | must exist" : "");
}

TEST_F(ListFileLogicTest, EachDialogIsRunWithItsTexts) {
  struct Row {
    void (ListFileLogic::*command)();
    std::string request;
  };
  // The same filter is expected for all four dialogs.
  const std::string filter = "Gandrola-list (*.gdl)|*.gdl|All Files (*.*)|*.*";
  const Row rows[] = {
      {&ListFileLogic::LoadList1Click,
       "Load Gandrola-list | " + filter + " | gdl | lists | /lists/loaded.gdl | must exist"},
      {&ListFileLogic::MergeList1Click,
       "Merge Gandrola-list | " + filter + " | gdl | lists | /lists/loaded.gdl | must exist"},
      {&ListFileLogic::SaveList2Click, "Save Gandrola-list | " + filter + " | gdl | lists | /lists/loaded.gdl"},
      {&ListFileLogic::SelectQuickList1Click,
       "Select QuickLoad-List | " + filter + " | gdl | lists | /lists/quick.gdl | must exist"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.request);
    // Distinct names show which one each dialog opens on: the save dialog offers the loaded file,
    // the QuickList dialog the current QuickList.
    openDialog1FileName = "/lists/loaded.gdl";
    saveDialog1FileName = "/lists/saved.gdl";
    state.QuickListFile = "/lists/quick.gdl";
    desktop.fileDialogs.clear();
    // The save command runs a save dialog, so it needs that expectation instead of an open one.
    if (row.command == &ListFileLogic::SaveList2Click) {
      desktop.ExpectSaveFileDialog(std::nullopt);
    } else {
      desktop.ExpectOpenFileDialog(std::nullopt);
    }
    Run(row.command);
    ASSERT_EQ(1u, desktop.fileDialogs.size());
    EXPECT_EQ(row.request, Described(desktop.fileDialogs[0]));
  }
}

// However the load command ends, MergeMode is off afterwards and the dialog is the load dialog again.
TEST_F(ListFileLogicTest, EveryLoadCommandEndsWithMergeModeOff) {
  const auto files = Files({"a.mod"});
  const std::string good = ListFile("good.gdl", {kHeader, files[0]});
  const std::string foreign = ListFile("foreign.txt", {"hello", files[0]});
  struct Row {
    const char* name;
    bool merge;
    // nullopt is the cancel answer; otherwise the dialog returns this path.
    std::optional<std::string> chosen;  // nullopt: cancelled
    std::optional<bool> yesToHeaderQuestion;
    std::optional<std::string> message;  // an error message expected
    std::vector<std::string> entries;    // the list before: {"/old"}
    std::string packName;
    bool updateStatus;
  };
  const Row rows[] = {
      {"load cancelled: nothing changes", false, std::nullopt, {}, {}, {"/old"}, "before", false},
      {"merge cancelled: nothing changes", true, std::nullopt, {}, {}, {"/old"}, "before", false},
      {"merge", true, good, {}, {}, {"/old", files[0]}, "good", true},
      {"merge of a foreign file, No: the pack name still follows", true, foreign, false, {}, {"/old"}, "foreign", true},
      {"a chosen file gone meanwhile: the pack name still follows",
       false,
       dir.File("gone.gdl"),
       {},
       "File doesn't exist",
       {"/old"},
       "gone",
       true},
      {"a path longer than 255 bytes is refused, not cut",
       true,
       "/" + std::string(300, 'p') + ".gdl",
       {},
       "Not loaded, the path is longer than 255 bytes:\r/" + std::string(300, 'p') + ".gdl",
       {"/old"},
       "before",
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartRow();
    desktop.ExpectOpenFileDialog(row.chosen);
    if (row.yesToHeaderQuestion) desktop.ExpectConfirm(kNotAList, *row.yesToHeaderQuestion);
    if (row.message) desktop.ExpectMessage(MessageKind::Error, *row.message);

    Run(row.merge ? &ListFileLogic::MergeList1Click : &ListFileLogic::LoadList1Click);

    ASSERT_EQ(1u, desktop.fileDialogs.size());
    EXPECT_EQ(row.merge ? "Merge Gandrola-list" : "Load Gandrola-list", desktop.fileDialogs[0].title);
    EXPECT_EQ(Lowered(row.entries), Entries());
    EXPECT_EQ(row.packName, packName);
    // Whether the status was refreshed shows as "UpdateStatus" being the last log entry.
    EXPECT_EQ(row.updateStatus, desktop.log.back() == "UpdateStatus");
    EXPECT_FALSE(state.MergeMode);
    EXPECT_EQ("Load Gandrola-list", logic.OpenDialog1().title);
  }
  // After a cancelled merge, "Load" replaces the list again.
  desktop.ExpectOpenFileDialog(good);
  Run(&ListFileLogic::LoadList1Click);
  EXPECT_EQ("Load Gandrola-list", desktop.fileDialogs.back().title);
  EXPECT_EQ(Lowered({files[0]}), Entries());
}

TEST_F(ListFileLogicTest, SaveWritesTheHeaderAndTheEntriesWithCrLf) {
  list.Add(std::vector<std::string>{"/b.mod", "/a.mod"});
  saveDialog1FileName = "/earlier/saved.gdl";
  desktop.ExpectSaveFileDialog(dir.File("mix.gdl"));  // the dialog added the extension to "mix"
  Run(&ListFileLogic::SaveList2Click);

  // With no load dialog name the save dialog falls back to the last saved name.
  EXPECT_EQ("/earlier/saved.gdl", desktop.fileDialogs.at(0).fileName);  // no list loaded: the last saved name
  // The entries are written sorted, each line including the last ended by CR LF.
  EXPECT_EQ("Gandrola-Listfile\r\n/a.mod\r\n/b.mod\r\n", dir.Read("mix.gdl"));
  EXPECT_EQ("mix", packName);
  EXPECT_EQ(dir.File("mix.gdl"), saveDialog1FileName);
  EXPECT_EQ((std::vector<std::string>{"save dialog", "cursor hourglass", "UpdateStatus"}), desktop.log);

  list.Clear();
  desktop.ExpectSaveFileDialog(dir.File("empty.gdl"));
  Run(&ListFileLogic::SaveList2Click);
  // An empty list still writes the header line.
  EXPECT_EQ("Gandrola-Listfile\r\n", dir.Read("empty.gdl"));
}

TEST_F(ListFileLogicTest, SaveOffersTheFileTheLoadDialogHolds) {
  openDialog1FileName = dir.File("loaded.gdl");
  saveDialog1FileName = dir.File("saved.gdl");
  desktop.ExpectSaveFileDialog(std::nullopt);
  Run(&ListFileLogic::SaveList2Click);
  EXPECT_EQ(dir.File("loaded.gdl"), desktop.fileDialogs.at(0).fileName);
  // Cancelled: nothing more, not even UpdateStatus.
  EXPECT_EQ(std::vector<std::string>{"save dialog"}, desktop.log);
  EXPECT_EQ("before", packName);
}

TEST_F(ListFileLogicTest, AnExistingFileIsOverwrittenOnlyOnYes) {
  list.Add(std::vector<std::string>{"/new.mod"});
  // The log text for the overwrite question, as the desktop records it.
  const std::string overwrite = "confirm: File already exists.. Overwrite?";
  struct Row {
    const char* name;
    std::string onDisk;  // the file there before
    std::string chosen;
    bool yes;
    std::string packName;
  };
  const Row rows[] = {
      {"Yes replaces it", "party.gdl", "party.gdl", true, "party"},
      {"No keeps it, yet the pack name follows", "party.gdl", "Party.gdl", false, "Party"},
      {"found without regard to case", "PARTY.GDL", "party.gdl", true, "party"},
      {"a hidden file is asked about too", ".party.gdl", ".party.gdl", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir rowDir;
    rowDir.Write(row.onDisk, "old");
    packName = "before";
    desktop.log.clear();
    desktop.ExpectSaveFileDialog(rowDir.File(row.chosen));
    desktop.ExpectConfirm("File already exists.. Overwrite?", row.yes);

    Run(&ListFileLogic::SaveList2Click);

    // On No the old contents stay; on Yes the file is rewritten under the name it already had on
    // disk.
    EXPECT_EQ(row.yes ? "Gandrola-Listfile\r\n/new.mod\r\n" : "old", rowDir.Read(row.onDisk));
    // A case-blind match overwrites the existing file rather than writing a second one under the
    // chosen case.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(rowDir.Path()), {}));  // no second file
    EXPECT_EQ(row.packName, packName);
    // Answering No skips the hourglass and the write, but the status is still refreshed.
    EXPECT_EQ(row.yes ? (std::vector<std::string>{"save dialog", overwrite, "cursor hourglass", "UpdateStatus"})
                      : (std::vector<std::string>{"save dialog", overwrite, "UpdateStatus"}),
              desktop.log);
  }
}

// A save that fails leaves the old file whole and nothing beside it, and ends the command.
TEST_F(ListFileLogicTest, AFailedSaveLeavesTheOldFileWhole) {
  std::vector<std::string> many;
  // About 27 bytes per line times 1000 lines, well past the 4096-byte limit below, so the write
  // fails part-way.
  for (int i = 0; i < 1000; ++i) many.push_back("/music/album/track-" + std::to_string(i) + ".mod");
  list.Add(many);
  dir.Write("party.gdl", "Gandrola-Listfile\r\n/old.mod\r\n");
  // A directory with a list file's name, chosen as the save target, makes the write itself fail.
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
    // Only the existing file triggers the overwrite question; the directory row goes straight to
    // the error.
    if (row.fullDisk) desktop.ExpectConfirm("File already exists.. Overwrite?", true);
    desktop.ExpectErrorBox(row.error);
    {
      // The size limit applies only to the full-disk row and is lifted when the scope ends.
      testing::FileSizeLimitScope limit(row.fullDisk ? 4096 : RLIM_INFINITY);
      Run(&ListFileLogic::SaveList2Click);
    }
    EXPECT_EQ("Gandrola-Listfile\r\n/old.mod\r\n", dir.Read("party.gdl"));
    // The sorted directory listing must show only the two original names, so no partial or
    // temporary file is left beside them.
    EXPECT_EQ((std::vector<std::string>{"adir.gdl", "party.gdl"}), [this] {
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
      }
      std::sort(names.begin(), names.end());
      return names;
    }());
    EXPECT_EQ("before", packName);
    // The failure ends the command before the status refresh, and the cursor is back to default
    // all the same.
    EXPECT_NE("UpdateStatus", desktop.log.back());
    EXPECT_EQ(Cursor::Default, desktop.cursor);
  }
}

TEST_F(ListFileLogicTest, SavedAndLoadedAgainTheListIsTheSame) {
  const auto files = Files({"b.mod", "a.mod", "songs/c.xm", "songs/c2.xm"});
  list.Add(files);
  // The repeated entry must be saved and reloaded as two entries.
  list.Add(files[0]);  // a double survives the round trip
  const std::vector<std::string> before = Entries();
  desktop.ExpectSaveFileDialog(dir.File("round.gdl"));
  Run(&ListFileLogic::SaveList2Click);
  list.Clear();
  desktop.ExpectOpenFileDialog(dir.File("round.gdl"));
  Run(&ListFileLogic::LoadList1Click);
  EXPECT_EQ(Lowered(before), Entries());
  // The pack name comes from the reloaded file, "round.gdl".
  EXPECT_EQ("round", packName);
}

TEST_F(ListFileLogicTest, ChoosingTheQuickListStoresItAndOffersToLoadIt) {
  const auto files = Files({"a.mod"});
  const std::string fav = ListFile("lists/fav.gdl", {kHeader, files[0]});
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
    StartRow();
    state.QuickListFile = "/old/quick.gdl";
    // The button starts disabled so the test can see the choice enable it.
    quickListEnabled = false;
    quickLoadWrites.clear();
    desktop.ExpectOpenFileDialog(fav);
    desktop.ExpectConfirm("Load Quicklist now ?", row.yes);

    Run(&ListFileLogic::SelectQuickList1Click);

    // The dialog starts on the current QuickList file, not on the chosen list's folder.
    EXPECT_EQ("/old/quick.gdl", desktop.fileDialogs.at(0).fileName);  // the dialog opens on the current QuickList
    EXPECT_EQ(fav, state.QuickListFile);
    // The path is stored once, whatever the answer to the load question.
    EXPECT_EQ(std::vector<std::string>{fav}, quickLoadWrites);
    EXPECT_TRUE(quickListEnabled);
    EXPECT_EQ(Lowered(row.entries), Entries());
    // Only a Yes loads the file and so sets the pack name from "fav.gdl".
    EXPECT_EQ(row.yes ? "fav" : "before", packName);
    EXPECT_EQ(row.log, desktop.log);
  }
}

// A choice that is not taken stores nothing and leaves the QuickList as it was.
TEST_F(ListFileLogicTest, AChoiceNotTakenChangesNothing) {
  // A file whose name holds a newline exists, so only its name causes the refusal.
  Files({"adir/x", "line\nbreak.gdl"});
  struct Row {
    const char* name;
    std::optional<std::string> chosen;
    std::optional<std::string> message;
  };
  const Row rows[] = {
      {"cancelled", std::nullopt, std::nullopt},
      {"a file that does not exist", dir.File("gone.gdl"), "File doesn't exist."},
      {"a directory", dir.File("adir"), "File doesn't exist."},
      {"a path holding a line break, which the settings file cannot hold", dir.File("line\nbreak.gdl"),
       "Not chosen as the QuickList, the path holds a line break, which the settings file cannot store."},
      {"a path longer than 255 bytes", "/" + std::string(260, 'q'),
       "Not chosen as the QuickList, the path is longer than 255 bytes:\r/" + std::string(260, 'q')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    state.QuickListFile = "/old/quick.gdl";
    desktop.log.clear();
    desktop.ExpectOpenFileDialog(row.chosen);
    if (row.message) desktop.ExpectMessage(MessageKind::Error, *row.message);

    Run(&ListFileLogic::SelectQuickList1Click);

    EXPECT_EQ("/old/quick.gdl", state.QuickListFile);
    // Nothing reaches the settings callback, nor is the button enabled, when the choice is
    // refused.
    EXPECT_TRUE(quickLoadWrites.empty());
    EXPECT_FALSE(quickListEnabled);
    EXPECT_EQ("before", packName);
  }
}

TEST_F(ListFileLogicTest, ARefusedQuickLoadWriteEndsTheChoiceWithTheNameTaken) {
  // A header-only list, so a load would empty the list if it happened.
  const std::string fav = ListFile("fav.gdl", {kHeader});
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
               {kHeader, files[0], files[1]});
  // The nested directories make the path longer than 79 bytes.
  ASSERT_GT(quick.size(), 79u);
  struct Row {
    const char* name;
    std::string quickList;
    std::optional<std::string> message;
    std::vector<std::string> entries;  // the list before: {"/old"}
    std::string packName;
  };
  // The pack name follows the file name up to its first dot, so "Quick.Party.gdl" gives "Quick".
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
    // The QuickList path becomes the load dialog's name even when the file is gone.
    EXPECT_EQ(row.quickList, openDialog1FileName);  // the next load and save offer it
    // The status is refreshed in both rows, even when the load was refused.
    EXPECT_EQ("UpdateStatus", desktop.log.back());
    EXPECT_FALSE(state.MergeMode);
  }
}

TEST_F(ListFileLogicTest, LongChosenPathsAreRefusedNotCut) {
  list.Add(std::vector<std::string>{"/a.mod"});
  // The filler fills the path out to exactly 256 bytes: a 20-byte directory path plus "/" plus 235
  // letters.
  const std::string longPath = dir.Path() + "/" + std::string(255 - dir.Path().size(), 's');
  ASSERT_EQ(256u, longPath.size());
  desktop.ExpectSaveFileDialog(longPath);
  desktop.ExpectMessage(MessageKind::Error, "Not saved, the path is longer than 255 bytes:\r" + longPath);
  Run(&ListFileLogic::SaveList2Click);
  // The refused save writes nothing into the directory.
  EXPECT_EQ(0, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));  // nothing written
  // The refused path is not stored as the save dialog's name.
  EXPECT_EQ("", saveDialog1FileName);
  EXPECT_EQ("before", packName);

  // Dropping the last byte gives exactly 255 bytes, which is still accepted.
  const std::string longest = longPath.substr(0, 255);
  desktop.ExpectSaveFileDialog(longest);
  Run(&ListFileLogic::SaveList2Click);
  // The file is read back by its name relative to the directory, skipping the directory path and
  // its slash.
  EXPECT_EQ("Gandrola-Listfile\r\n/a.mod\r\n", dir.Read(longest.substr(dir.Path().size() + 1)));
}

}  // namespace
}  // namespace gandrola

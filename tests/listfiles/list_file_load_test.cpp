// Load and merge of list files, and the load dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "listfiles/list_file_fixture.h"
#include "state/pack_state.h"

namespace gandrola {
namespace {

using testing::FakeDesktop;
using testing::kNotAList;
using testing::ListFileLogicTest;
using testing::Lowered;

// What LoadListFile makes of a file: which lines enter the list, and what the user is asked.
TEST_F(ListFileLogicTest, LoadListFileFollowsTheFileAndTheAnswers) {
  // Files writes each name with the content "x", making parent directories on the way, so "adir/x"
  // makes adir a directory and ".hidden.mod" an ordinary file whose name begins with a dot.
  const auto files = Files({"a.mod", "b.mod", "songs/c.xm", "Upper/D.MOD", ".hidden.mod", "adir/x"});
  // adir is the directory itself, not the file x inside it, so a line naming it names no ordinary
  // file.
  const std::string a = files[0], b = files[1], d = files[3], hidden = files[4], adir = dir.File("adir");
  // A file whose path is exactly the first 255 bytes of a longer line: cut, the line would name it.
  const std::string cut = Files({std::string(254 - dir.Path().size(), 'c')})[0];
  // The file name gets 254 minus the directory's length in bytes, so with the separator the path
  // is 255 bytes. For example, a 20-byte directory gives 234 c's. The message names the line by
  // that 255-byte beginning, which is itself an existing file.
  const std::string tooLong = "A line not loaded, it is longer than 255 bytes; it begins:\r" + cut;
  // One row per file content: its bytes, whether the load merges, the answer to the missing-header
  // question, the entries expected afterwards and the desktop log expected.
  struct Row {
    const char* name;
    std::string bytes;
    bool merge;
    std::optional<bool> yesToHeaderQuestion;  // nullopt: no question expected
    std::vector<std::string> entries;         // the list before: {"/old"}
    std::vector<std::string> log;
  };
  // A plain load logs only the hourglass. The callback that would log UpdateStatus is empty in
  // these rows.
  const std::vector<std::string> loaded = {"cursor hourglass"};
  // Before the not-a-list question the cursor goes back to default, so the question is read with
  // the arrow and not the hourglass.
  const std::vector<std::string> asked = {"cursor hourglass", "cursor default",
                                          std::string("confirm Error: ") + kNotAList};
  const Row rows[] = {
      {"a list file replaces the list", JoinTextLines({kListHeader, b, a}, kCrLf), false, {}, {a, b}, loaded},
      {"merging keeps the list", JoinTextLines({kListHeader, b, a}, kCrLf), true, {}, {"/old", a, b}, loaded},
      {"a line repeated within the file is added twice",
       JoinTextLines({kListHeader, a, a}, kCrLf),
       false,
       {},
       {a, a},
       loaded},
      {"lines naming no ordinary file are dropped without a word",
       JoinTextLines({kListHeader, "", dir.File("gone.mod"), adir, hidden, a}, kCrLf),
       false,
       {},
       {a},
       loaded},
      {"a line is found without regard to case and enters lower-cased",
       JoinTextLines({kListHeader, dir.File("UPPER/d.mod")}, kCrLf),
       false,
       {},
       {dir.File("upper/d.mod")},
       loaded},
      {"a relative line is found from the current directory and stays relative",
       JoinTextLines({kListHeader, "songs/c.xm", "./b.mod"}, kCrLf),
       false,
       {},
       {"./b.mod", "songs/c.xm"},
       loaded},
      {"a line holding NUL names no file, not the file before the NUL",
       JoinTextLines({kListHeader, a + std::string("\0.mod", 5), b}, kCrLf),
       false,
       {},
       {b},
       loaded},
      {"a hand-made list with LF line ends", std::string(kListHeader) + "\n" + a + "\n" + b, false, {}, {a, b}, loaded},
      {"a byte-order mark before the header",
       "\xEF\xBB\xBF" + JoinTextLines({kListHeader, a}, kCrLf),
       false,
       {},
       {a},
       loaded},
      {"a line longer than 255 bytes is passed over and said so, never cut into another file's name",
       JoinTextLines({kListHeader, cut + "-more.mod", a}, kCrLf),
       false,
       {},
       {a},
       {"cursor hourglass", "message Error: " + tooLong}},
      {"a Ctrl-Z ends the file: the line after it is not loaded, and said so",
       JoinTextLines({kListHeader, a}, kCrLf) + "\x1A" + b + "\r\n",
       false,
       {},
       {a},
       {"cursor hourglass", "message Error: 1 line after an end-of-file mark (Ctrl-Z) was not loaded."}},
      {"a Ctrl-Z inside a line: what comes before it loads, the lines after it are counted, empty ones not",
       JoinTextLines({kListHeader, a}, kCrLf) + b + "\x1Ax.mod\r\n\r\n" + a + "\n",
       false,
       {},
       {a, b},
       {"cursor hourglass", "message Error: 2 lines after an end-of-file mark (Ctrl-Z) were not loaded."}},
      {"a Ctrl-Z with only line ends after it ends the file without a word",
       JoinTextLines({kListHeader, a}, kCrLf) + "\x1A\r\n",
       false,
       {},
       {a},
       loaded},
      {"a header-only file empties the list", JoinTextLines({kListHeader}, kCrLf), false, {}, {}, loaded},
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
       JoinTextLines({std::string(kListHeader) + " ", a}, kCrLf),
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
  // Each row builds its own desktop, list and logic, so no log or expectation carries over from
  // one row to the next. Only state is shared, and MergeMode is set again for each row.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesktop rowDesktop;
    PackageList rowList;
    rowList.Add(std::vector<std::string>{"/old"});
    // name is the open-dialog file name that LoadListFile reads. The same string unused is passed
    // for the save and second open dialog names.
    std::string name = dir.File("row.gdl"), unused;
    bool enabled = false;
    ListFileLogic rowLogic(
        state, rowList, {packName, name, unused, unused, enabled}, fs, rowDesktop, [] {}, [](const std::string&) {});
    dir.Write("row.gdl", row.bytes);
    // A confirm is expected only when the row gives an answer. Rows with nullopt must show no
    // question, as their log shows.
    if (row.yesToHeaderQuestion) rowDesktop.ExpectConfirm(kNotAList, *row.yesToHeaderQuestion, MessageKind::Error);
    for (const std::string& line : row.log) {
      // The prefix "message Error: " is 15 bytes, so substr(15) leaves just the message text to
      // expect.
      if (line.starts_with("message Error: ")) rowDesktop.ExpectMessage(MessageKind::Error, line.substr(15));
    }
    state.MergeMode = row.merge;

    rowLogic.LoadListFile();

    // Expected entries are lowered because a load lower-cases what it adds. "/old" has no capitals
    // and compares unchanged.
    EXPECT_EQ(Lowered(row.entries), testing::TextsOf(rowList));
    EXPECT_EQ(row.log, rowDesktop.log);
    EXPECT_EQ(row.merge, state.MergeMode);  // left to the command that set it
  }
}

// The first two loads replace the list, so it holds each file once. The merging load appends a
// second copy, and the texts come out in order, as in the first row where a file listing b then a
// gives a, b.
TEST_F(ListFileLogicTest, LoadingTheSameFileTwiceGivesNoDoublesMergingItDoes) {
  const auto files = Files({"a.mod", "b.mod"});
  openDialog1FileName = ListFile("list.gdl", {kListHeader, files[0], files[1]});
  logic.LoadListFile();
  logic.LoadListFile();
  EXPECT_EQ(Lowered(files), Entries());
  state.MergeMode = true;
  logic.LoadListFile();
  EXPECT_EQ(Lowered({files[0], files[0], files[1], files[1]}), Entries());
}

// Nothing there is "File doesn't exist"; something else is named for what it is, and never opened (a
// FIFO would wait for a writer).
TEST_F(ListFileLogicTest, AListFileThatIsNoOrdinaryFileIsNotLoaded) {
  Files({"adir/x", ".hidden.gdl"});
  // A FIFO to load from. Opening it for reading would wait for a writer, so the test also checks
  // that the load never opens it.
  ASSERT_EQ(0, mkfifo(dir.File("fifo.gdl").c_str(), 0644));
  std::filesystem::create_symlink(dir.File("fifo.gdl"), dir.File("link-to-fifo.gdl"));
  std::filesystem::create_symlink("/dev/null", dir.File("device.gdl"));
  // A symlink to "none", which is never created, so it leads nowhere.
  std::filesystem::create_symlink(dir.File("none"), dir.File("dangling.gdl"));
  list.Add(std::vector<std::string>{"/old"});
  auto names = [](const std::string& what, const std::string& path) {
    return "Not loaded, the path names " + what + ", not an ordinary file:\r" + path;
  };
  // Each row pairs a chosen name with the one message expected. An empty name counts as missing.
  // "FIFO.gdl" reaches fifo.gdl through the case-blind lookup and is then named for what it is.
  const std::pair<std::string, std::string> rows[] = {
      {dir.File("gone.gdl"), "File doesn't exist"},
      {"", "File doesn't exist"},
      {dir.File("adir"), names("a directory", dir.File("adir"))},
      {dir.File(".hidden.gdl"), names("a hidden file", dir.File(".hidden.gdl"))},
      {dir.File("FIFO.gdl"), names("a FIFO (named pipe)", dir.File("FIFO.gdl"))},
      {dir.File("link-to-fifo.gdl"), names("a FIFO (named pipe)", dir.File("link-to-fifo.gdl"))},
      {dir.File("device.gdl"), names("a character device", dir.File("device.gdl"))},
      {dir.File("dangling.gdl"), names("a symbolic link that leads nowhere", dir.File("dangling.gdl"))},
  };
  for (const auto& [name, message] : rows) {
    SCOPED_TRACE(name);
    openDialog1FileName = name;
    desktop.ExpectMessage(MessageKind::Error, message);
    // Cleared so that the check below sees only this row's entries.
    desktop.log.clear();
    logic.LoadListFile();
    // The check comes before the hourglass is set, so the log holds the message alone.
    EXPECT_EQ(std::vector<std::string>{"message Error: " + message}, desktop.log);  // not even the hourglass
    EXPECT_EQ(std::vector<std::string>{"/old"}, Entries());
  }
}

// The header is told from the first bytes, however long the first line: a file without line breaks is
// answered at once; reading on is the load's, after Yes.
TEST_F(ListFileLogicTest, TheHeaderTestReadsNoFurtherThanAHeaderCanBe) {
  const std::string listFile = dir.File("endless.gdl");
  // A 4 MiB first line with no line break at all.
  dir.Write("endless.gdl", std::string(4 << 20, 'x'));
  // A read past the first megabyte fails: the question must come before.
  fs.failReadsWithErrno = EIO;
  // With these settings every read past the first MiB fails with EIO, so the question must be
  // decided from the first bytes.
  fs.bytesBeforeReadFails = 1 << 20;
  list.Add(std::vector<std::string>{"/old"});
  openDialog1FileName = listFile;
  desktop.ExpectConfirm(kNotAList, false, MessageKind::Error);
  logic.LoadListFile();
  EXPECT_EQ(std::vector<std::string>{"/old"}, Entries());

  // With Yes the load reads on past the first MiB. Called directly and not through Run, the
  // failure comes out as an IoError.
  desktop.ExpectConfirm(kNotAList, true, MessageKind::Error);
  EXPECT_THROW(logic.LoadListFile(), IoError);

  // A first line just one byte longer than the header is not the header either.
  fs.failReadsWithErrno = 0;
  const auto files = Files({"a.mod"});
  const std::string header(kListHeader);
  // The header followed by one extra byte, and the header followed by 100000 bytes, are both not
  // the header. After Yes the first line is dropped and only files[0] loads.
  for (const std::string& first : {header + "x", header + std::string(100'000, 'x')}) {
    ListFile("long.gdl", {first, files[0]});
    openDialog1FileName = dir.File("long.gdl");
    desktop.ExpectConfirm(kNotAList, true, MessageKind::Error);
    logic.LoadListFile();
    EXPECT_EQ(Lowered(files), Entries());
  }
}

TEST_F(ListFileLogicTest, AListFileIsFoundWithoutRegardToCase) {
  const auto files = Files({"a.mod"});
  // Both the directory and the file are written in capitals, then asked for in lower case.
  ListFile("Lists/PARTY.GDL", {kListHeader, files[0]});
  openDialog1FileName = dir.File("lists/party.gdl");
  logic.LoadListFile();
  EXPECT_EQ(Lowered(files), Entries());
}

// A read that fails part-way ends the command with the error box; the lines read before it stay loaded.
TEST_F(ListFileLogicTest, AReadFailureEndsTheCommandKeepingWhatWasRead) {
  const auto files = Files({"a.mod", "b.mod", "c.mod"});
  const std::string listFile = ListFile("list.gdl", {kListHeader, files[0], files[1], files[2]});
  // The header, the first two paths and three CR LF pairs (6 bytes) make the bytes through the end
  // of b's line. A read failing there has loaded a and b but not c.
  const std::size_t throughB = std::string(kListHeader).size() + files[0].size() + files[1].size() + 6;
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
    // Puts back "/old", the pack name and empty logs, which the previous row changed.
    StartRow();
    fs.failReadsWithErrno = EIO;
    fs.bytesBeforeReadFails = row.bytesBeforeFailing;
    desktop.ExpectOpenFileDialog(listFile);
    desktop.ExpectErrorBox("I/O error 5");

    Run(row.merge ? &ListFileLogic::MergeList1Click : &ListFileLogic::LoadList1Click);

    EXPECT_EQ(Lowered(row.entries), Entries());
    EXPECT_EQ("before", packName);  // the command ended at the failure: no pack name, no UpdateStatus
    EXPECT_EQ((std::vector<std::string>{"open dialog", "cursor hourglass", "error box: I/O error 5", "cursor default"}),
              desktop.log);
    // Even a command ended by an error leaves MergeMode off and the dialog titled for loading.
    EXPECT_FALSE(state.MergeMode);
    EXPECT_EQ("Load Gandrola-list", logic.OpenDialog1().title);
  }
}

TEST_F(ListFileLogicTest, TheLoadCommandRunsTheDialogThenTheLoadThePackNameAndUpdateStatus) {
  const auto files = Files({"a.mod"});
  const std::string party = ListFile("Party.Mix.gdl", {kListHeader, files[0]});
  // The dialog is expected to open at this earlier name. The chosen file then replaces it below.
  openDialog1FileName = "/earlier/list.gdl";
  state.UndoList = {"/deleted.mod"};
  desktop.ExpectOpenFileDialog(party);
  Run(&ListFileLogic::LoadList1Click);
  EXPECT_EQ(std::vector<std::string>{"/deleted.mod"}, state.UndoList);  // a load leaves the undo alone

  EXPECT_EQ("/earlier/list.gdl", desktop.fileDialogs.at(0).fileName);
  EXPECT_EQ(Lowered(files), Entries());
  // The pack name is the chosen file's name up to its first dot, case kept: "Party.Mix.gdl" gives
  // "Party".
  EXPECT_EQ("Party", packName);
  EXPECT_EQ(party, openDialog1FileName);
  // No "cursor default" entry appears. The fixture's UpdateStatus callback sets desktop.cursor
  // directly without logging, which the next check sees.
  EXPECT_EQ((std::vector<std::string>{"open dialog", "cursor hourglass", "UpdateStatus"}), desktop.log);
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

// All the fields of a dialog request, to compare as one value.
std::string Described(const FileDialogRequest& request) {
  // Fields are joined with " | ", and "must exist" is added only when set, so a save dialog's
  // description ends at the file name.
  return request.title + " | " + request.filter + " | " + request.defaultExtension + " | " + request.initialDirectory +
         " | " + request.fileName + (request.fileMustExist ? " | must exist" : "");
}

TEST_F(ListFileLogicTest, EachDialogIsRunWithItsTexts) {
  struct Row {
    void (ListFileLogic::*command)();
    std::string request;
  };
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
    // These are reset each row, since a command may change the names it is given.
    openDialog1FileName = "/lists/loaded.gdl";
    saveDialog1FileName = "/lists/saved.gdl";
    state.QuickListFile = "/lists/quick.gdl";
    desktop.fileDialogs.clear();
    // Saving runs a save dialog and the rest run open dialogs. nullopt cancels each one, so only
    // the request itself is checked.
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
  const std::string good = ListFile("good.gdl", {kListHeader, files[0]});
  // A file without the header, so loading it asks the not-a-list question.
  const std::string foreign = ListFile("foreign.txt", {"hello", files[0]});
  struct Row {
    const char* name;
    bool merge;
    std::optional<std::string> chosen;  // nullopt: cancelled
    std::optional<bool> yesToHeaderQuestion;
    std::optional<std::string> message;  // an error message expected
    std::vector<std::string> entries;    // the list before: {"/old"}
    std::string packName;
    bool updateStatus;
  };
  // The pack name follows the chosen file even when nothing loads from it, as in the rows for No
  // and for a gone file. A path over 255 bytes is refused before the pack name or UpdateStatus.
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
    // A cancelled dialog returns nullopt, and only the expectations a row gives are registered.
    desktop.ExpectOpenFileDialog(row.chosen);
    if (row.yesToHeaderQuestion) desktop.ExpectConfirm(kNotAList, *row.yesToHeaderQuestion, MessageKind::Error);
    if (row.message) desktop.ExpectMessage(MessageKind::Error, *row.message);

    Run(row.merge ? &ListFileLogic::MergeList1Click : &ListFileLogic::LoadList1Click);

    ASSERT_EQ(1u, desktop.fileDialogs.size());
    EXPECT_EQ(row.merge ? "Merge Gandrola-list" : "Load Gandrola-list", desktop.fileDialogs[0].title);
    EXPECT_EQ(Lowered(row.entries), Entries());
    EXPECT_EQ(row.packName, packName);
    // UpdateStatus, when it runs, is the last entry the command logs.
    EXPECT_EQ(row.updateStatus, desktop.log.back() == "UpdateStatus");
    EXPECT_FALSE(state.MergeMode);
    EXPECT_EQ("Load Gandrola-list", logic.OpenDialog1().title);
  }
  // After a cancelled merge, "Load" replaces the list again.
  desktop.ExpectOpenFileDialog(good);
  // A plain load after the merge rows replaces the list, so "/old" from StartRow is gone.
  Run(&ListFileLogic::LoadList1Click);
  EXPECT_EQ("Load Gandrola-list", desktop.fileDialogs.back().title);
  EXPECT_EQ(Lowered({files[0]}), Entries());
}

}  // namespace
}  // namespace gandrola

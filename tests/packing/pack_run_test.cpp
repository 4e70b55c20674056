/*
 * Tests the pack run started by OKBtnClick. Each test builds a ListPackageLogic over a real file
 * system, a recording desktop and fake windows, fills the list through Prepare, runs it and then
 * checks four things: the desktop's log, the single launch, the temporary list file left in
 * StartDir, and the current directory. The fixture places the process in a separate directory
 * first, so each test can see whether the run moved into StartDir. After each row the test returns
 * to that directory, so the next row starts from the same place.
 */
#include "packing/pack_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/list_package_logic.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/show_errors.h"
#include "state/pack_state.h"
#include "support/fake_desktop.h"
#include "support/fake_windows.h"
#include "support/pack_settings.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::FakeWindows;
using testing::RecordingFileSystem;
using testing::TempDir;

// Also keeps what the prompt was asked with beyond its caption.
class PromptRecordingDesktop : public FakeDesktop {
 public:
  // Records the label and byte limit of every prompt, then defers to FakeDesktop so that its
  // scripted answers and its log still apply.
  std::optional<std::string> InputPrompt(const std::string& caption, const std::string& label, const std::string& text,
                                         std::size_t maxBytes) override {
    promptLabels.push_back(label);
    promptLimits.push_back(maxBytes);
    return FakeDesktop::InputPrompt(caption, label, text, maxBytes);
  }
  std::vector<std::string> promptLabels;
  std::vector<std::size_t> promptLimits;
};

// StartDir "<tmp>/Pack Dir" with two archivers and files whose names have capitals; the list holds
// the lower-cased names, a missing file, a missing directory and a relative entry.
class PackRunTest : public ::testing::Test {
 protected:
  // The archivers are plain files named like archivers, and several names carry capitals. The list
  // holds lower-cased entries, so the tests can see each existing file written back in its on-disk
  // spelling.
  PackRunTest() {
    std::filesystem::create_directories(start + "/Sub");
    for (const char* name : {"Arj.Exe", "rar.exe", "Song.MOD", "notes.txt", "Sub/ReadMe.txt", "\xC3\xA9mile.mod"}) {
      dir.Write("Pack Dir/" + std::string(name), "x");
    }
  }

  void Prepare(ListPackageLogic& logic, Format checked) {
    testing::UseFreshSettings(logic.State(), start);
    // gone.xm is a missing file, nowhere/ is a missing directory, and the last entry is relative
    // to StartDir. Every other entry differs from its file on disk only in letter case.
    logic.List().Add({dir.File("pack dir/song.mod"), dir.File("pack dir/notes.txt"), dir.File("pack dir/gone.xm"),
                      dir.File("nowhere/x.mod"), dir.File("pack dir/\xC3\x89mile.mod"), "sub/readme.txt"});
    logic.Window().packName = "songs";
    logic.Window().formatChecked = {false, false, false};
    logic.Window().formatChecked[IndexOf(checked)] = true;
  }

  // What every complete run writes, in list order, each line ended by LF.
  std::string ExpectedTempList() const {
    // The order is the list's sorted byte order. "<tmp>/nowhere" comes before "<tmp>/pack dir"
    // because 'n' < 'p', and the relative entry comes last because '/' < 's'. Files that exist in
    // StartDir are written as StartDir plus their on-disk name, while missing ones are written as
    // entered.
    return dir.File("nowhere/x.mod") + "\n" + dir.File("pack dir/gone.xm") + "\n" + start + "/notes.txt\n" + start +
           "/Song.MOD\n" + start + "/\xC3\xA9mile.mod\n" + "Sub/ReadMe.txt\n";
  }

  TempDir dir;
  const std::string start = dir.File("Pack Dir");
  TempDir elsewhere;
  // Starting in a directory other than StartDir lets each test check whether the run changed into
  // StartDir.
  CurrentDirectoryScope inElsewhere{elsewhere.Path()};
  PosixFileSystem fs;
  FakeWindows windows;
};

TEST_F(PackRunTest, PackUpStartsTheCheckedArchiverWithTheLine) {
  struct Row {
    const char* name;
    Format checked;
    std::optional<std::optional<std::string>> prompt;  // the user's answer when the line is offered
    std::string program;                               // the file on disk in StartDir
    std::vector<std::string> arguments;
    std::vector<std::string> promptShows;
    std::string packName = "songs";
    std::string switches = "";
    std::string commentFileName = "";
  };
  // The line as the prompt offers it keeps the blanks left by empty parts. Splitting it into words
  // drops those blanks, which gives arjWords.
  const std::string arjLine = "a -e -y -v1440  songs.arj !Tmp_tmp.tmp ";
  const std::vector<std::string> arjWords = {"a", "-e", "-y", "-v1440", "songs.arj", "!Tmp_tmp.tmp"};
  // An outer nullopt in prompt means EditComLine is off. An empty inner value means the prompt was
  // cancelled, and the offered line is kept, so that row still launches with arjWords. An emptied
  // answer launches with no arguments. pkzip.exe is not on disk, yet it is still started by its
  // StartDir path.
  const Row rows[] = {
      {"ARJ, no prompt", Format::ARJ, std::nullopt, "Arj.Exe", arjWords, {}},
      {"RAR, prompt OK with an edited line",
       Format::RAR,
       std::optional<std::string>("x -y \"my songs.rar\" @Tmp_tmp.tmp"),
       "rar.exe",
       {"x", "-y", "my songs.rar", "@Tmp_tmp.tmp"},
       {" a -ep -y -v1440   songs.Rar @Tmp_tmp.tmp"}},
      {"ZIP without its archiver, prompt emptied",
       Format::ZIP,
       std::optional<std::string>(""),
       "pkzip.exe",
       {},
       {" -a   songs.Zip @Tmp_tmp.tmp"}},
      {"ARJ, prompt cancelled", Format::ARJ, std::optional<std::string>(), "Arj.Exe", arjWords, {arjLine}},
      {"shell characters reach the archiver as plain words",
       Format::ARJ,
       std::nullopt,
       "Arj.Exe",
       {"a", "-e", "-y", "-v1440", "$(touch", "x)", "`id`", ";", "|", "&", ">y", "a;id>z.arj", "-zc&rm",
        "!Tmp_tmp.tmp"},
       {},
       "a;id>z",
       "$(touch x) `id` ; | & >y",
       "c&rm"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PromptRecordingDesktop desktop;
    ListPackageLogic logic(fs, desktop, windows);
    Prepare(logic, row.checked);
    PackState& state = logic.State();
    // The command-line prompt is switched on exactly for the rows that script an answer.
    state.EditComLine = row.prompt.has_value();
    if (row.prompt) desktop.ExpectInputPrompt("Edit Command Line", *row.prompt);
    logic.Window().packName = row.packName;
    state.Switches[IndexOf(row.checked)] = row.switches;
    // A comment file is switched on only when the row names one. The last row turns "c&rm" into
    // the single word "-zc&rm".
    state.DoCommentFile = !row.commentFileName.empty();
    state.CommentFileName = row.commentFileName;

    RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

    const std::string program = start + "/" + row.program;
    // With a prompt, the cursor returns to default while the prompt is up and shows the hourglass
    // again before the start.
    const std::vector<std::string> log =
        row.prompt ? std::vector<std::string>{"cursor hourglass", "cursor default",   "input prompt: Edit Command Line",
                                              "cursor hourglass", "start " + program, "cursor default"}
                   : std::vector<std::string>{"cursor hourglass", "start " + program, "cursor default"};
    EXPECT_EQ(log, desktop.log);
    ASSERT_EQ(1u, desktop.launches.size());
    EXPECT_EQ(program, desktop.launches[0].program);
    EXPECT_EQ(row.arguments, desktop.launches[0].arguments);
    EXPECT_EQ(start, desktop.launches[0].directory);
    const char* const archiverNames[] = {"arj.exe", "rar.exe", "pkzip.exe"};
    // The expected title is the lower-case archiver name, " - ", and the pack name. For example,
    // ARJ with "songs" gives "arj.exe - songs".
    EXPECT_EQ(archiverNames[IndexOf(row.checked)] + (" - " + row.packName), desktop.launches[0].title);
    EXPECT_EQ(row.promptShows, desktop.inputPromptTexts);
    EXPECT_EQ(std::vector<std::string>(row.promptShows.size(), "Command Line:"), desktop.promptLabels);
    // Every prompt shown must be limited to 255 bytes.
    EXPECT_EQ(std::vector<std::size_t>(row.promptShows.size(), 255), desktop.promptLimits);
    EXPECT_EQ(ExpectedTempList(), dir.Read(std::string("Pack Dir/") + kTempListName));
    // A complete run leaves the process in StartDir. The next line moves back so the following row
    // starts from the other directory again.
    EXPECT_TRUE(std::filesystem::equivalent(start, std::filesystem::current_path()));
    std::filesystem::current_path(elsewhere.Path());
  }
}

// Info-ZIP's zip on the search path packs ZIP: the PKZIP line is offered and translated into zip's words,
// the list file becoming zip's standard input; names with wildcard characters are zip's literal names.
TEST_F(PackRunTest, ZipFromTheSearchPathGetsTheLineTranslated) {
  struct Row {
    const char* name;
    std::string switches;
    std::vector<std::string> arguments;  // empty: refused with the message
    std::string message = "";
  };
  // A row with empty arguments expects a refusal; the others expect zip's words. "-r -P" brings
  // "-r" to the front and drops "-j".
  const Row rows[] = {
      {"the default line", "", {"-6", "-j", "-nw", "-MM", "songs.Zip", "-@"}},
      {"recursing with directories", "-r -P", {"-r", "-6", "-nw", "-MM", "songs.Zip", "-@"}},
      {"a switch without a counterpart",
       "-k",
       {},
       "Nothing packed: the ZIP switch \"-k\" has no counterpart in Info-ZIP's zip, which packs ZIP archives on this "
       "machine. Remove it from the ZIP switches in Options or from the line."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PromptRecordingDesktop desktop;
    ListPackageLogic logic(fs, desktop, windows);
    Prepare(logic, Format::ZIP);
    // This wildcard name is accepted here because zip reads names from standard input. The ARJ run
    // in the failure test refuses the same kind of entry.
    logic.List().Add(std::vector<std::string>{dir.File("pack dir/[x]*.mod")});
    // Marks ZIP's archiver as found on the search path at /usr/bin/zip, which routes the run
    // through the translation to zip's words.
    logic.State().ArchiverOnSearchPath[IndexOf(Format::ZIP)] = {"/usr/bin/zip", true};
    logic.State().Switches[IndexOf(Format::ZIP)] = row.switches;
    if (!row.message.empty()) desktop.ExpectMessage(MessageKind::Error, row.message);

    RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

    if (row.message.empty()) {
      ASSERT_EQ(1u, desktop.launches.size());
      EXPECT_EQ("/usr/bin/zip", desktop.launches[0].program);
      EXPECT_EQ(row.arguments, desktop.launches[0].arguments);
      EXPECT_EQ(kTempListName, desktop.launches[0].standardInput);
      EXPECT_EQ("zip - songs", desktop.launches[0].title);
    } else {
      EXPECT_TRUE(desktop.launches.empty());
      EXPECT_EQ((std::vector<std::string>{"cursor hourglass", "cursor default", "message Error: " + row.message}),
                desktop.log);
    }
    // The list file is written in both cases, including when the switch is refused, which is why
    // the check sits outside the if.
    std::string list = ExpectedTempList();
    // The wildcard entry goes after the first line: "<tmp>/pack dir/[x]*.mod" sorts after
    // "<tmp>/nowhere/..." and, since '[' < 'g', before ".../gone.xm".
    list.insert(list.find('\n') + 1, dir.File("pack dir/[x]*.mod") + "\n");  // in the list's order
    EXPECT_EQ(list, dir.Read(std::string("Pack Dir/") + kTempListName));
    std::filesystem::current_path(elsewhere.Path());
  }
}

// The run writes exactly the list file's name and replaces whatever stands there, never following it or
// opening it: a FIFO would hold the window for good.
TEST_F(PackRunTest, WhateverStandsAtTheTemporaryListIsReplacedNotFollowed) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
  };
  // The first three rows put a FIFO or a symbolic link at the list's name. The fourth leaves only
  // TMP_TMP.TMP beside it, to show that names are matched by exact bytes.
  const Row rows[] = {
      {"a FIFO", [&] { ASSERT_EQ(0, mkfifo((start + "/" + kTempListName).c_str(), 0644)); }},
      {"a link to the user's file",
       [&] { std::filesystem::create_symlink(start + "/precious.txt", start + "/" + kTempListName); }},
      {"a dangling link",
       [&] { std::filesystem::create_symlink(start + "/created.txt", start + "/" + kTempListName); }},
      {"the user's file of another letter case beside", [] {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dir.Write("Pack Dir/precious.txt", "the user's");
    dir.Write("Pack Dir/TMP_TMP.TMP", "the user's too");
    // The previous row's list file is removed first, otherwise mkfifo and create_symlink would
    // fail on the existing name.
    std::filesystem::remove(start + "/" + kTempListName);
    row.arrange();
    PromptRecordingDesktop desktop;
    ListPackageLogic logic(fs, desktop, windows);
    Prepare(logic, Format::ARJ);

    RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

    EXPECT_EQ(1u, desktop.launches.size());
    // symlink_status looks at the name itself, so a link left in place would fail this check even
    // if its target were a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(start + "/" + kTempListName)));
    EXPECT_EQ(ExpectedTempList(), dir.Read(std::string("Pack Dir/") + kTempListName));
    EXPECT_EQ("the user's", dir.Read("Pack Dir/precious.txt"));
    EXPECT_EQ("the user's too", dir.Read("Pack Dir/TMP_TMP.TMP"));
    // The dangling link's target must not be created by writing through the link.
    EXPECT_FALSE(std::filesystem::exists(start + "/created.txt"));
    std::filesystem::current_path(elsewhere.Path());
  }
}

TEST_F(PackRunTest, AnOutputWindowThatCannotStartIsReported) {
  PromptRecordingDesktop desktop;
  // The launch is refused, so the test expects an error box instead of a running archiver.
  desktop.startSucceeds = false;
  const std::string refusal = "Unable to start the archiver's window (gandrola-output)";
  desktop.ExpectErrorBox(refusal);
  ListPackageLogic logic(fs, desktop, windows);
  Prepare(logic, Format::ARJ);

  RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

  // The error box follows the attempted start, and the cursor is restored only after the box.
  EXPECT_EQ((std::vector<std::string>{"cursor hourglass", "start " + start + "/Arj.Exe",
                                      "error box: " + refusal,
                                      "cursor default"}),
            desktop.log);
  // The list file is written before the start, so it stays behind when the start fails.
  EXPECT_EQ(ExpectedTempList(), dir.Read(std::string("Pack Dir/") + kTempListName));
}

TEST_F(PackRunTest, AFailureEndsTheRunBeforeAnythingStarts) {
  enum class Fault { NoFormatChecked, StartDirGone, DiskFull, TempListIsDirectory, LineBreak, Wildcards };
  struct Row {
    const char* name;
    Fault fault;
    std::vector<std::string> log;
  };
  const Row rows[] = {
      {"no format checked: nothing at all", Fault::NoFormatChecked, {}},
      {"StartDir removed", Fault::StartDirGone, {"error box: Invalid filename", "cursor default"}},
      {"disk full", Fault::DiskFull, {"cursor hourglass", "error box: Disk full", "cursor default"}},
      {"temporary list is a directory",
       Fault::TempListIsDirectory,
       {"cursor hourglass", "error box: File access denied", "cursor default"}},
      {"an entry with a line break would reach the archiver as two names",
       Fault::LineBreak,
       {"message Error: Nothing packed: an entry holds a line break, which the archiver would read as two names. "
        "Delete it from the list or rename its file:\n/evil\nvictim.mod"}},
      {"entries with wildcards would make the archiver pack other files",
       Fault::Wildcards,
       {"message Error: Nothing packed: 2 entries hold \"*\", \"?\" or \"[\", which the archiver would take for "
        "wildcards and pack other files. Delete them from the list or rename their files. The first:\n/[x].mod"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingFileSystem fullDisk;
    // The recording file system refuses every write with this code; the DiskFull row expects the
    // box "Disk full".
    fullDisk.refuseWritesWithCode = 101;
    PromptRecordingDesktop desktop;
    ListPackageLogic logic(row.fault == Fault::DiskFull ? fullDisk : fs, desktop, windows);
    Prepare(logic, Format::ARJ);
    // The prompt is switched on, yet no row shows it: each failure ends the run before the line is
    // offered.
    logic.State().EditComLine = true;
    // remove_all is used because the previous row may have left a directory at the list's name.
    std::filesystem::remove_all(start + "/" + kTempListName);
    switch (row.fault) {
      case Fault::NoFormatChecked: logic.Window().formatChecked = {false, false, false}; break;
      case Fault::StartDirGone: logic.State().StartDir = dir.File("gone"); break;
      case Fault::DiskFull: break;
      case Fault::TempListIsDirectory: std::filesystem::create_directory(start + "/" + kTempListName); break;
      case Fault::LineBreak: logic.List().Add(std::vector<std::string>{"/evil\nvictim.mod"}); break;
      // Both entries are refused. The message names "/[x].mod" first because '[' sorts before 'x'
      // in the list.
      case Fault::Wildcards: logic.List().Add(std::vector<std::string>{"/x*.mod", "/[x].mod"}); break;
    }
    for (const std::string& line : row.log) {
      // 11 is the length of "error box: " and 15 is the length of "message Error: ", so only the
      // expected text is scripted.
      if (line.starts_with("error box: ")) desktop.ExpectErrorBox(line.substr(11));
      if (line.starts_with("message Error: ")) desktop.ExpectMessage(MessageKind::Error, line.substr(15));
    }

    RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });

    EXPECT_EQ(row.log, desktop.log);
    EXPECT_TRUE(desktop.launches.empty());
    // No row may leave a list file in StartDir, nor one written in the starting directory.
    EXPECT_FALSE(std::filesystem::is_regular_file(start + "/" + kTempListName));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File(kTempListName)));
    // Only the disk-full and directory faults fail after the run has moved into StartDir. The
    // other faults end the run while it is still in the starting directory.
    const bool changedDirectory = row.fault == Fault::DiskFull || row.fault == Fault::TempListIsDirectory;
    EXPECT_TRUE(
        std::filesystem::equivalent(changedDirectory ? start : elsewhere.Path(), std::filesystem::current_path()));
    std::filesystem::current_path(elsewhere.Path());
  }
}

}  // namespace
}  // namespace gandrola

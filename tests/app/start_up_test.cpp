// Start-up: the settings, the archivers found, and a settings file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/list_package_fixture.h"
#include "app/main_window_controls.h"
#include "platform/files.h"
#include "platform/show_errors.h"
#include "support/read_only_directory.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::FakeWindows;
using testing::ListPackageLogicTest;
using testing::RecordingFileSystem;
using testing::TempDir;

// Only ARJ.EXE lies in the start directory, so the test expects ARJ to be checked and enabled, RAR
// and ZIP disabled, and a settings file to be created with its defaults. Each handler runs under
// RunShowingErrors, so a raised error would become an error box on the fake desktop.
TEST_F(ListPackageLogicTest, StartsInTheCurrentDirectoryWithAFreshSettingsFile) {
  // Only the file's presence counts here. The next test uses an empty, lower-case arj.exe and
  // still finds ARJ.
  dir.Write("ARJ.EXE", "#!/bin/sh\n");
  RunShowingErrors(desktop, [this] { logic.FormCreate(); });
  // ArjBtn was checked already, so no UpdateStatus ran: the hourglass stays until the activation.
  EXPECT_EQ(Cursor::Hourglass, desktop.cursor);
  // FormActivate restores the default cursor and focuses the list.
  RunShowingErrors(desktop, [this] { logic.FormActivate(); });
  EXPECT_EQ(Cursor::Default, desktop.cursor);

  const PackState& state = logic.State();
  EXPECT_EQ(dir.Path(), state.StartDir);
  EXPECT_EQ("Tmp_tmp.tmp", state.TempListName);
  EXPECT_EQ("Gandrola-Listfile", state.ListHeader);
  // The settings file did not exist before, so FormCreate must have written it.
  EXPECT_TRUE(std::filesystem::exists(dir.File("Gandrola.ini")));
  EXPECT_TRUE(Window().IsChecked(Format::ARJ));
  EXPECT_TRUE(Window().IsEnabled(Control::ArjBtn));
  EXPECT_TRUE(Window().IsEnabled(Control::asArj1));
  // The streamed name tells which control failed the check.
  for (const Control missing : {Control::RarBtn, Control::ZipBtn, Control::asRar1, Control::asZip1}) {
    EXPECT_FALSE(Window().IsEnabled(missing)) << InfoOf(missing).name;
  }
  EXPECT_FALSE(Window().IsEnabled(Control::QuickList));
  // The four status sections are the selected/total count, the method, the pack-name check and the
  // QuickList. The pack name is empty, so it is NOT valid. The trailing spaces belong to the fixed
  // texts.
  EXPECT_EQ(
      (std::array<std::string, 4>{"Files: 0/0", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "}),
      Window().header);
  // The log holds exactly one "focus list", so start-up opened no other window.
  EXPECT_EQ(std::vector<std::string>{"focus list"}, windows.log);
}

// A stored format=ZIP stays checked even though only arj.exe exists. ZIP's radio button and menu
// item stay disabled.
TEST_F(ListPackageLogicTest, AStoredFormatWithoutItsArchiverStaysCheckedAndDisabled) {
  dir.Write("Gandrola.ini", "[global]\r\nformat=ZIP\r\n");
  dir.Write("arj.exe", "");
  Start();
  // Both arrays are indexed ARJ, RAR, ZIP, the order IndexOf uses.
  EXPECT_EQ((std::array<bool, 3>{false, false, true}), Window().formatChecked);
  EXPECT_EQ((std::array<bool, 3>{true, false, false}), Window().FormatsEnabled());
  EXPECT_FALSE(Window().IsEnabled(Control::asZip1));
  // An entry plus a valid pack name is enough for Pack Up, even though the checked format ZIP has
  // no archiver.
  AddEntries({"/a"});
  logic.Window().packName = "songs";
  logic.UpdateStatus();
  EXPECT_TRUE(Window().IsEnabled(Control::OKBtn));  // another archiver is there
}

// The stored value is matched case-sensitively, so "zip" checks no format. The method section
// still shows the stored text as it is.
TEST_F(ListPackageLogicTest, AnUnknownStoredFormatLeavesEveryFormatUnchecked) {
  dir.Write("Gandrola.ini", "[global]\r\nformat=zip\r\n");
  Start();
  EXPECT_EQ((std::array<bool, 3>{false, false, false}), Window().formatChecked);
  EXPECT_EQ("zip Method ", Window().header[1]);
}

// A settings file that cannot be written (a read-only directory, say) is reported once; start-up and
// New package still finish their steps with the repaired values.
TEST_F(ListPackageLogicTest, ARefusedSettingsWriteIsReportedOnceAndEverythingElseIsDone) {
  // Each row sets up its own directory, file system, desktop and logic, so a refusal in one row
  // cannot leak into the next.
  enum class When { StartUp, NewPackage };
  struct Row {
    const char* name;
    When when;
    const char* fileBefore;  // nullptr: none
  };
  const Row rows[] = {
      {"start-up without a settings file", When::StartUp, nullptr},
      {"start-up with a settings file missing keys", When::StartUp, "[global]\r\nformat=ARJ\r\n"},
      {"New package with every key missing again", When::NewPackage, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir rowDir;
    CurrentDirectoryScope inRowDir(rowDir.Path());
    RecordingFileSystem rowFs;
    FakeDesktop rowDesktop;
    FakeWindows rowWindows;
    ListPackageLogic rowLogic(rowFs, rowDesktop, rowWindows);
    if (row.fileBefore != nullptr) rowDir.Write("Gandrola.ini", row.fileBefore);
    // For New package the window is first created while writes still succeed, then given an entry
    // and a pack name, so the test can see Newpackage1Click clear them. The settings file is then
    // emptied so that every key is missing again.
    if (row.when == When::NewPackage) {
      RunShowingErrors(rowDesktop, [&] { rowLogic.FormCreate(); });
      rowLogic.List().Add(std::vector<std::string>{"/a"});
      rowLogic.Window().packName = "songs";
      rowDir.Write("Gandrola.ini", "");
    }
    // From here on the recording file system refuses every write with code 5. Exactly one error
    // box, naming the settings file's full path, is expected.
    rowFs.refuseWritesWithCode = 5;
    rowDesktop.ExpectErrorBox("Unable to write to " + rowDir.File("Gandrola.ini"));

    // Only the step under test runs while writes are refused. FormActivate follows as in a normal
    // start, so the cursor and focus settle.
    RunShowingErrors(rowDesktop, [&] {
      if (row.when == When::StartUp) rowLogic.FormCreate();
      if (row.when == When::NewPackage) rowLogic.Newpackage1Click();
    });
    RunShowingErrors(rowDesktop, [&] { rowLogic.FormActivate(); });

    // As a start without archivers and without a QuickList: nothing holds "error".
    const PackState& state = rowLogic.State();
    const MainWindowState& window = rowLogic.Window();
    // ARJ is checked as the repaired default, yet every format control stays disabled because
    // rowDir holds no archiver.
    EXPECT_EQ((std::array<bool, 3>{true, false, false}), window.formatChecked);
    for (const Control control : {Control::ArjBtn, Control::RarBtn, Control::ZipBtn, Control::asArj1, Control::asRar1,
                                  Control::asZip1, Control::QuickList, Control::OKBtn}) {
      EXPECT_FALSE(window.IsEnabled(control)) << InfoOf(control).name;
    }
    EXPECT_EQ(
        (std::array<std::string, 4>{"Files: 0/0", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "}),
        window.header);
    // The repaired defaults are kept in memory even though they could not be saved.
    EXPECT_EQ((std::array<std::string, 3>{"a -e -y -v1440", "a -ep -y -v1440", "-a"}), state.BasicArgs);
    EXPECT_EQ((std::array<std::string, 3>{"", "", ""}), state.Switches);
    EXPECT_EQ((std::array<std::string, 3>{"Normal", "Normal", "Normal"}), state.Compression);
    // Start-up leaves the QuickList, pack name and list empty, and New package clears the ones it
    // was given, so the count reads "Files: 0/0".
    EXPECT_EQ("", state.QuickListFile);
    EXPECT_EQ("", window.packName);
    EXPECT_EQ(Cursor::Default, rowDesktop.cursor);
  }
}

// Uses the real PosixFileSystem in a directory that ReadOnlyDirectoryScope makes refuse writes.
// The test is skipped where that scope cannot make the directory refuse them.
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
  // The expected path is the read-only directory's own, because it is the current directory when
  // the settings file is written.
  desktop.ExpectErrorBox("Unable to write to " + readOnly + "/Gandrola.ini");

  RunShowingErrors(desktop, [&] { logic.FormCreate(); });
  RunShowingErrors(desktop, [&] { logic.FormActivate(); });

  EXPECT_EQ(
      (std::array<std::string, 4>{"Files: 0/0", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "}),
      logic.Window().header);
  EXPECT_EQ((std::array<bool, 3>{false, false, false}), logic.Window().FormatsEnabled());
  EXPECT_FALSE(logic.Window().IsEnabled(Control::QuickList));
  // The ARJ arguments keep their default even though nothing could be saved.
  EXPECT_EQ("a -e -y -v1440", logic.State().BasicArgs[IndexOf(Format::ARJ)]);
  // No settings file appears, so the write really was refused and not only reported.
  EXPECT_FALSE(std::filesystem::exists(readOnly + "/Gandrola.ini"));
}

// Start-up, Info and "Pack Up" agree on an archiver that only the search path holds.
TEST(ListPackageLogicStart, AnArchiverOnTheSearchPathEnablesItsFormatAndIsTheOneStarted) {
  // bin is the directory handed to PosixFileSystem as the search path. dir, the current directory,
  // holds no archiver.
  TempDir dir;
  TempDir bin;
  bin.Write("arj", "#!/bin/sh\n");
  // The script is given owner read, write and execute permission.
  std::filesystem::permissions(bin.File("arj"), std::filesystem::perms::owner_all);
  CurrentDirectoryScope inDir(dir.Path());
  PosixFileSystem fs(bin.Path());
  FakeDesktop desktop;
  FakeWindows windows;
  ListPackageLogic logic(fs, desktop, windows);
  RunShowingErrors(desktop, [&] { logic.FormCreate(); });
  RunShowingErrors(desktop, [&] { logic.FormActivate(); });
  EXPECT_EQ((std::array<bool, 3>{true, false, false}), logic.Window().FormatsEnabled());
  EXPECT_TRUE(logic.Window().IsEnabled(Control::asArj1));

  // Info names the archiver it found by its full path and its origin. It names the missing ones by
  // their .EXE names in the start directory, and "\r\r" separates the parts.
  desktop.ExpectMessage(MessageKind::Information, "ARJ-packing enabled, with '" + bin.File("arj") +
                                                      "' from the search path.\r\rRAR.EXE not in '" + dir.Path() +
                                                      "'-directory...\r\rZIP.EXE not in '" + dir.Path() +
                                                      "'-directory...");
  RunShowingErrors(desktop, [&] { logic.InfoBtnClick(); });

  logic.List().Add(std::vector<std::string>{dir.File("a.mod")});
  logic.Window().packName = "songs";
  // Entries and the pack name were set directly, so UpdateStatus must run before OKBtn can be
  // enabled.
  logic.UpdateStatus();
  ASSERT_TRUE(logic.Window().IsEnabled(Control::OKBtn));
  // Pack Up must start exactly the archiver found on the search path, with the start directory as
  // its working directory.
  RunShowingErrors(desktop, [&] { logic.OKBtnClick(); });
  ASSERT_EQ(1u, desktop.launches.size());
  EXPECT_EQ(bin.File("arj"), desktop.launches[0].program);
  EXPECT_EQ(dir.Path(), desktop.launches[0].directory);
  // ScriptDone confirms that the Info message expected above was actually shown.
  EXPECT_TRUE(desktop.ScriptDone());
}

}  // namespace
}  // namespace gandrola

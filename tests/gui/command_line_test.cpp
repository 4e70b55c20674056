#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <filesystem>

#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "chooser/qt/t_gauge_dlg.h"
#include "platform/text.h"
#include "support/list_texts.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

// gandrola started with files named on its command line, in the start directory, with the
// progress dialog on or off in the settings file it reads first.
class StartWithFilesTest : public testing::WindowsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartWithFilesTest, AddsTheNamedFilesAfterTheStartUpSteps) {
  const bool indicator = GetParam();
  startDir.Write("Gandrola.ini", std::string("[Global]\r\nIndicator=") + (indicator ? "1" : "0") + "\r\n");
  std::filesystem::create_directories(startDir.File("Sub"));
  std::filesystem::create_directories(startDir.File("Folder"));
  startDir.Write("Song.MOD", "x");
  startDir.Write("Sub/Intro.XM", "x");
  desktop.ExpectMessage(MessageKind::Error,
                        "2 files named on the command line were passed over: only files that exist are added to the "
                        "list, not directories or hidden files.");

  StartProgram({"Song.MOD", startDir.File("Sub/Intro.XM"), "Folder", "gone.mod", "SONG.MOD"});

  EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.ScriptDone(); }, 5000));
  const std::string lowered = LowerAZ(startDir.Path());
  const std::vector<std::string> expected = {lowered + "/song.mod", lowered + "/sub/intro.xm"};
  EXPECT_EQ(expected, testing::TextsOf(windows->Logic().List()));
  EXPECT_EQ("Files: 0/2", Find<QLabel>("Header1Section0")->text());
  EXPECT_EQ(Cursor::Default, desktop.cursor);
  // The settings were read first: with the indicator on, the adding ran through the progress dialog.
  if (indicator) {
    EXPECT_FALSE(windows->GaugeDlg().isVisible());
    EXPECT_EQ(100, testing::FindChild<QProgressBar>(windows->GaugeDlg(), "Gauge")->value());
  }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutIndicator, StartWithFilesTest, ::testing::Bool());

}  // namespace
}  // namespace gandrola

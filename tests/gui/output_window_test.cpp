/*
 * Tests for the window that runs one archiver and shows its terminal output, its command line, its
 * working directory, how it ended, and its progress. Each test builds a TOutputWindow from a
 * launch request (program, arguments, directory, title, and optionally a standard-input file) plus
 * a FakeDesktop that answers its dialogs, then shows it. The test drives the event loop until the
 * run ends or some text appears, and reads the window's named child widgets. Most tests run a
 * shell script written under the name arj.exe; the last two run the installed arj and zip, and are
 * skipped without them.
 */
#include "packing/qt/t_output_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/output_window_arguments.h"
#include "platform/qt/qt_desktop.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::FakeDesktop;
using testing::TempDir;

// Each test gets a fresh temporary directory and FakeDesktop, so scripts, list files and expected
// dialogs never carry over between tests.
class OutputWindowTest : public ::testing::Test {
 protected:
  // The shebang and mode 0755 let the window exec the file directly; for example,
  // Script("arj.exe", "exit 3") writes "#!/bin/sh\nexit 3\n" and returns the file's full path.
  std::string Script(const std::string& name, const std::string& body) {
    dir.Write(name, "#!/bin/sh\n" + body + "\n");
    chmod(dir.File(name).c_str(), 0755);
    return dir.File(name);
  }

  // EXPECT rather than ASSERT: a missing widget is reported by its object name, the test goes on,
  // and the caller gets nullptr.
  template <typename Widget>
  Widget* Find(const TOutputWindow& window, const char* name) {
    auto* widget = window.findChild<Widget*>(name);
    EXPECT_NE(nullptr, widget) << name;
    return widget;
  }

  // ToBytes turns the view's text into a std::string, so outputs compare byte for byte with the
  // scripts' bytes.
  std::string Output(const TOutputWindow& window) {
    return ToBytes(Find<QPlainTextEdit>(window, "OutputView")->toPlainText());
  }
  std::string Status(const TOutputWindow& window) { return ToBytes(Find<QLabel>(window, "StatusLabel")->text()); }

  // Runs the event loop as the program does, blocking until something comes, until done says
  // so; a minute at most. (A loop that sleeps between its turns reads a fast program slowly.)
  static bool WaitUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (done()) loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    check.start(5);
    // The condition is checked before the loop is entered, so one that already holds returns
    // without running it. After that, the 5 ms timer rechecks it, and the one-minute single shot
    // quits. The final done() makes a timeout return false.
    if (!done()) loop.exec();
    return done();
  }
  // The window's Run() reports whether the archiver is still running; the wait ends once it is
  // not.
  bool WaitForEnd(const TOutputWindow& window) {
    return WaitUntil([&] { return !window.Run().Running(); });
  }
  bool WaitForOutput(const TOutputWindow& window, const std::string& text) {
    return WaitUntil([&] { return Output(window).find(text) != std::string::npos; });
  }

  TempDir dir;
  FakeDesktop desktop;
};

TEST_F(OutputWindowTest, ShowsTheProgramItsOutputAndHowItEndedAndStaysOpen) {
  // The '\r' line is overwritten by the next, so only "100%" stays. The last text has no line end
  // and is still shown. Exit status 3 gives the title " - failed" and the status "(CRC error)".
  const std::string program = Script("arj.exe",
                                     "echo 'Creating archive  : songs.arj'\n"
                                     "printf 'Adding    Song.MOD   10%%\\r'; sleep 0.05\n"
                                     "printf 'Adding    Song.MOD  100%%\\n'\n"
                                     "printf 'no line end'; exit 3");
  // An argument holding a space comes back quoted in the command label, "my songs.arj"; the others
  // appear bare.
  TOutputWindow window({program, {"a", "my songs.arj", "!Tmp_tmp.tmp"}, dir.Path(), "arj.exe - songs"}, desktop);
  window.show();

  ASSERT_TRUE(WaitForEnd(window));
  EXPECT_EQ("arj.exe - songs - failed", window.windowTitle().toStdString());
  EXPECT_EQ(program + " a \"my songs.arj\" !Tmp_tmp.tmp", ToBytes(Find<QLabel>(window, "CommandLabel")->text()));
  EXPECT_EQ("in " + dir.Path(), ToBytes(Find<QLabel>(window, "DirectoryLabel")->text()));
  EXPECT_EQ("Creating archive  : songs.arj\nAdding    Song.MOD  100%\nno line end", Output(window));
  EXPECT_EQ("exit status 3 (CRC error)", Status(window));
  EXPECT_FALSE(Find<QPushButton>(window, "StopBtn")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(window, "InputEdit")->isEnabled());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(OutputWindowTest, TheInputLineAnswersTheArchiversQuestion) {
  TOutputWindow window({Script("arj.exe", "printf 'Overwrite? '; read answer; echo \"answer: $answer\""), {}, dir.Path(), ""},
                       desktop);
  window.show();
  // The prompt has no line end, so this wait passes only if a partial line is shown while the
  // script blocks in read.
  ASSERT_TRUE(WaitForOutput(window, "Overwrite? "));
  EXPECT_EQ("Running", Status(window));

  auto* input = Find<QLineEdit>(window, "InputEdit");
  QTest::keyClicks(input, "yes");
  QTest::keyClick(input, Qt::Key_Return);

  ASSERT_TRUE(WaitForEnd(window));
  // The typed answer is echoed after the prompt in the output, and the field is emptied once it is
  // sent.
  EXPECT_EQ("Overwrite? yes\nanswer: yes\n", Output(window));
  EXPECT_EQ("", input->text().toStdString());
  EXPECT_EQ("exit status 0 (success)", Status(window));
}

TEST_F(OutputWindowTest, StopEndsTheArchiver) {
  // The script never ends by itself, so only the Stop button can end it; the status must read as
  // DescribeEnding words that SIGTERM ending.
  TOutputWindow window({Script("arj.exe", "echo working; while :; do sleep 1; done"), {}, dir.Path(), ""}, desktop);
  window.show();
  ASSERT_TRUE(WaitForOutput(window, "working"));

  QTest::mouseClick(Find<QPushButton>(window, "StopBtn"), Qt::LeftButton);

  ASSERT_TRUE(WaitForEnd(window));
  EXPECT_EQ(DescribeEnding({true, SIGTERM, false}), Status(window));
  EXPECT_TRUE(window.isVisible());
}

TEST_F(OutputWindowTest, ClosingWhileTheArchiverRunsAsksFirst) {
  TOutputWindow window({Script("arj.exe", "echo working; while :; do sleep 1; done"), {}, dir.Path(), ""}, desktop);
  window.show();
  ASSERT_TRUE(WaitForOutput(window, "working"));
  const std::string question = "arj.exe is still running.\r\rStop it and close the window?";

  // The desktop answers in the order its expectations were queued. The first "no" keeps both the
  // window and the archiver. The second "yes" closes the window and stops the archiver with
  // SIGTERM, and ScriptDone checks that both questions were asked.
  desktop.ExpectConfirm(question, false);
  QTest::mouseClick(Find<QPushButton>(window, "CloseBtn"), Qt::LeftButton);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Run().Running());

  desktop.ExpectConfirm(question, true);
  window.close();
  // The window is awaited until it hides, not checked at once, because the hiding follows the
  // stopped archiver's ending through the event loop.
  ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
  EXPECT_EQ(DescribeEnding({true, SIGTERM, false}), Status(window));
  EXPECT_TRUE(desktop.ScriptDone());
}

TEST_F(OutputWindowTest, AnArchiverThatCannotStartShowsTheReason) {
  // No file was written at this path, so the start fails with ENOENT and the status is checked
  // right after show, without waiting.
  TOutputWindow window({dir.File("arj.exe"), {"a"}, dir.Path(), "arj.exe - songs"}, desktop);
  window.show();
  EXPECT_EQ("Cannot start " + dir.File("arj.exe") + ": " + std::strerror(ENOENT), Status(window));
  EXPECT_EQ("", Output(window));
  EXPECT_FALSE(Find<QPushButton>(window, "StopBtn")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(window, "InputEdit")->isEnabled());
  window.close();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(OutputWindowTest, TwentyMegabytesLeaveTheScreensScrollBackInTheView) {
  // First 40 progress lines that each overwrite the last with '\r', then 20,000,000 bytes of one
  // repeated line cut mid-line by head.
  TOutputWindow window({Script("arj.exe",
                               "i=0; while [ $i -lt 40 ]; do printf 'Packing %d%%\\r' $i; i=$((i+1)); done\n"
                               "yes 'Adding    /home/ann/music/a long name.mod   12%' | head -c 20000000"),
                        {},
                        dir.Path(),
                        ""},
                       desktop);
  window.show();

  ASSERT_TRUE(WaitForEnd(window));
  const auto* view = Find<QPlainTextEdit>(window, "OutputView");
  // The view keeps kScrollBackLines blocks plus one, and its text equals the terminal model's
  // Screen text, not the whole 20 MB.
  EXPECT_EQ(static_cast<int>(kScrollBackLines) + 1, view->blockCount());
  EXPECT_EQ(window.Run().Screen().Text(), Output(window));
}

// A megabyte that shows nothing is read to its end: the archiver never waits on its terminal.
TEST_F(OutputWindowTest, AFloodThatShowsNothingDoesNotHoldTheArchiver) {
  // Neither flood prints a visible character, NUL bytes or ESC [0m resets, so the view must end
  // with only the lines before and after it.
  const std::pair<const char*, std::string> floods[] = {
      {"a million NUL bytes", "head -c 1000000 /dev/zero"},
      {"a megabyte of colour resets", "yes \"$(printf '\\033[0m')\" | tr -d '\\n' | head -c 1048576"},
  };
  for (const auto& [name, flood] : floods) {
    SCOPED_TRACE(name);
    TOutputWindow window({Script("arj.exe", "echo first; " + flood + "; echo done"), {}, dir.Path(), ""}, desktop);
    window.show();

    ASSERT_TRUE(WaitForEnd(window));
    // Output read after the end may still be on its way, so "done" is awaited separately.
    ASSERT_TRUE(WaitForOutput(window, "done"));
    EXPECT_EQ("first\ndone\n", Output(window));
    EXPECT_EQ("exit status 0 (success)", Status(window));
  }
}

// The header names bytes that are not UTF-8 as they are; the archiver gets them unchanged.
TEST_F(OutputWindowTest, TheHeaderShowsBytesThatAreNotUtf8) {
  // Byte 0xE9 alone, like 0xFF 0xFE below, is not valid UTF-8.
  std::filesystem::create_directory(dir.File("caf\xE9"));
  const std::string program = Script("arj.exe", "printf '%s|' \"$@\"; pwd");
  TOutputWindow window({program, {"-jt", "\xFF\xFE"}, dir.File("caf\xE9"), ""}, desktop);
  window.show();

  ASSERT_TRUE(WaitForEnd(window));
  // The header shows each such byte as a \xNN escape, while the script receives the raw bytes.
  EXPECT_EQ(program + " -jt \\xFF\\xFE", ToBytes(Find<QLabel>(window, "CommandLabel")->text()));
  EXPECT_EQ("in " + dir.Path() + "/caf\\xE9", ToBytes(Find<QLabel>(window, "DirectoryLabel")->text()));
  // What the archiver printed back: its own bytes, shown as a terminal that reads UTF-8 would.
  EXPECT_EQ("-jt|\xEF\xBF\xBD\xEF\xBF\xBD|" + dir.Path() + "/caf\xEF\xBF\xBD\n", Output(window));
}

TEST_F(OutputWindowTest, DebiansArjShowsItsReportOfThePackedFiles) {
  const QString arj = QStandardPaths::findExecutable("arj");
  if (arj.isEmpty()) GTEST_SKIP() << "Debian's arj is not installed";
  dir.Write("Song.MOD", "first file\n");
  dir.Write("notes.txt", "second file\n");
  dir.Write("Tmp_tmp.tmp", dir.File("Song.MOD") + "\n" + dir.File("notes.txt") + "\n");
  // Cleared so that default switches in the environment cannot change the installed arj's run.
  qunsetenv("ARJ_SW");
  // The "!" prefix makes arj read the names to pack from Tmp_tmp.tmp.
  TOutputWindow window({ToBytes(arj), {"a", "-e", "-y", "-v1440", "songs.arj", "!Tmp_tmp.tmp"}, dir.Path(), "arj.exe - songs"},
                       desktop);
  window.show();

  ASSERT_TRUE(WaitForEnd(window));
  const std::string output = Output(window);
  EXPECT_NE(std::string::npos, output.find("Song.MOD")) << output;
  EXPECT_NE(std::string::npos, output.find("notes.txt")) << output;
  EXPECT_EQ("exit status 0 (success)", Status(window)) << output;
}

// Debian's arj and Info-ZIP's zip over a few hundred files: the bar and the count reach the end, the title says
// how it went, and the summary reads what was made from the disk; a missing file fails zip's run, in words.
TEST_F(OutputWindowTest, RealArchiversShowProgressToTheEndAndASummary) {
  const QString arj = QStandardPaths::findExecutable("arj");
  const QString zip = QStandardPaths::findExecutable("zip");
  if (arj.isEmpty() || zip.isEmpty()) GTEST_SKIP() << "Debian's arj or zip is not installed";
  qunsetenv("ARJ_SW");
  // 300 files of 100 bytes each make 30,000 bytes, which is 30000 / 1024 = 29.3 KB in the
  // summaries below.
  constexpr int kFiles = 300;
  std::string list;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "f" + std::to_string(i) + ".mod";
    dir.Write(name, std::string(100, 'a' + i % 26));
    list += dir.File(name) + "\n";
  }
  dir.Write("Tmp_tmp.tmp", list);
  // One listed file exists and one does not, which makes zip's run fail with status 18.
  dir.Write("Bad.tmp", dir.File("f0.mod") + "\n" + dir.File("gone.mod") + "\n");
  struct Row {
    const char* name;
    LaunchRequest request;
    std::string progress;
    std::string status;
    std::string state;
    std::string summaryStart;
  };
  // The zip rows add a fifth request member, the file fed to zip's standard input, which "-@"
  // reads the names from.
  const Row rows[] = {
      {"arj", {ToBytes(arj), {"a", "-e", "-y", "songs.arj", "!Tmp_tmp.tmp"}, dir.Path(), "arj.exe - songs"},
       "300 of 300 files", "exit status 0 (success)", "done", "songs.arj: 300 files, 29.3 KB packed into "},
      {"zip", {ToBytes(zip), {"-6", "-j", "-nw", "-MM", "songs.Zip", "-@"}, dir.Path(), "zip - songs", "Tmp_tmp.tmp"},
       "300 of 300 files", "exit status 0 (success)", "done", "songs.Zip: 300 files, 29.3 KB packed into "},
      {"zip and a missing file",
       {ToBytes(zip), {"-6", "-j", "-nw", "-MM", "bad.Zip", "-@"}, dir.Path(), "zip - bad", "Bad.tmp"},
       "0 of 2 files", "exit status 18 (a listed file could not be found or read), 1 warning, 0 of 2 listed files reported",
       "failed", "No archive bad.Zip was made."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The list file is opened only when the request names one, and -1 means no standard input. The
    // test closes its descriptor right after the window is built, so the window must hold what it
    // needs by then.
    const int input = row.request.standardInput.empty() ? -1 : open(StandardInputPath(row.request).c_str(), O_RDONLY);
    TOutputWindow window(row.request, desktop, input);
    if (input >= 0) close(input);
    window.show();
    ASSERT_TRUE(WaitForEnd(window));
    // Updates queued as the run ended, such as the progress and summary labels, are applied here
    // before they are read.
    QApplication::processEvents();
    const auto* bar = Find<QProgressBar>(window, "ProgressBar");
    // The full runs fill the bar to 300 of 300. The missing-file run sets the maximum to its 2
    // listed files and leaves the value at 0.
    EXPECT_EQ(row.progress == "300 of 300 files" ? 300 : 2, bar->maximum());
    EXPECT_EQ(row.progress == "300 of 300 files" ? 300 : 0, bar->value());
    // The count is followed by an elapsed time that must begin "0:0".
    EXPECT_TRUE(ToBytes(Find<QLabel>(window, "ProgressLabel")->text()).starts_with(row.progress + ", 0:0"));
    EXPECT_EQ(row.status, Status(window)) << Output(window);
    EXPECT_TRUE(ToBytes(window.windowTitle()).ends_with(" - " + row.state)) << ToBytes(window.windowTitle());
    EXPECT_TRUE(ToBytes(Find<QLabel>(window, "SummaryLabel")->text()).starts_with(row.summaryStart))
        << ToBytes(Find<QLabel>(window, "SummaryLabel")->text());
  }
}

}  // namespace
}  // namespace gandrola

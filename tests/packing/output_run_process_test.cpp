#include "packing/output_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <functional>
#include <tuple>

#include "packing/command_line.h"
#include "state/pack_state.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

// Real programs under their terminals: what the run shows of them and how they end.
// output_run_test.cpp holds the run's rules over a scripted program.

namespace gandrola {
namespace {

using testing::FakeDesktop;
using testing::TempDir;

// Plays the window's event loop: watches the run's descriptors and, as the window does, shows
// the screen after a turn that changed it, until done says so or the program has ended; a
// minute at most.
void Drive(OutputRun& run, const std::function<bool()>& done = {}) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (run.Running() && !(done && done())) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "still running after a minute; the screen:\n" << run.Screen().Text();
      return;
    }
    pollfd watched[] = {{run.OutputFd(), POLLIN, 0}, {run.InputFd(), POLLOUT, 0}, {run.EndFd(), POLLIN, 0}};
    poll(watched, 3, 50);
    if (watched[0].revents != 0) run.ReadOutput();
    if (watched[1].revents != 0) run.WriteInput();
    if (watched[2].revents != 0 || run.EndFd() < 0) run.CheckEnded();
    if (run.Screen().Changed()) {
      run.Screen().TakeUpdate();
      run.Refreshed();
    }
  }
}

class OutputRunProcessTest : public ::testing::Test {
 protected:
  // An executable script in the temporary directory; its path.
  std::string Script(const std::string& name, const std::string& body, mode_t mode = 0755) {
    dir.Write(name, body);
    chmod(dir.File(name).c_str(), mode);
    return dir.File(name);
  }

  LaunchRequest Request(const std::string& program) { return {program, {}, dir.Path(), "run - test"}; }

  TempDir dir;
  FakeDesktop desktop;
};

TEST_F(OutputRunProcessTest, ShowsTheOutputAndHowTheProgramEnded) {
  enum class Action { None, Answer, Stop, StopTwice };
  struct Row {
    const char* name;
    std::string script;
    std::string text;    // the screen at the end
    std::string status;  // the status at the end
    Action action = Action::None;
    std::string waitFor = "";  // shown before the action is taken
  };
  const std::string terminated = DescribeEnding({true, SIGTERM, false});
  const std::string killed = DescribeEnding({true, SIGKILL, false});
  const Row rows[] = {
      {"lines of output, exit status 0", "printf 'Adding a.mod\\nAdding b.txt\\n'", "Adding a.mod\nAdding b.txt\n",
       "exit status 0"},
      {"exit status 3 at once", "exit 3", "", "exit status 3"},
      {"killed by a signal", "echo before; kill -KILL $$", "before\n", killed},
      {"progress overwritten, no final line end", "printf 'Packing  10%%\\r'; sleep 0.1; printf 'Packing 100%%\\ndone'",
       "Packing 100%\ndone", "exit status 0"},
      {"bytes that are not UTF-8", "printf 'caf\\351 \\377\\n'", "caf\xEF\xBF\xBD \xEF\xBF\xBD\n", "exit status 0"},
      {"a question answered through the input line",
       "printf 'Overwrite? '; read answer; echo \"answer: $answer\"; exit 1",
       "Overwrite? yes\nanswer: yes\n", "exit status 1", Action::Answer, "Overwrite? "},
      {"stop ends a program that would never end", "echo working; while :; do sleep 1; done", "working\n",
       terminated, Action::Stop, "working"},
      {"a second stop kills a program that ignores the first", "trap '' TERM; echo stubborn; while :; do sleep 1; done",
       "stubborn\n", killed, Action::StopTwice, "stubborn"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OutputRun run(Request(Script("archiver", "#!/bin/sh\n" + row.script + "\n")), desktop);
    ASSERT_TRUE(run.Running()) << run.StatusText();
    EXPECT_EQ("Running", run.StatusText());

    Drive(run, [&] { return !row.waitFor.empty() && run.Screen().Text().find(row.waitFor) != std::string::npos; });
    switch (row.action) {
      case Action::None: break;
      case Action::Answer: run.SendLine("yes"); break;
      case Action::Stop: run.Stop(); break;
      case Action::StopTwice:
        run.Stop();
        run.Stop();
        break;
    }
    Drive(run);

    EXPECT_FALSE(run.Running());
    EXPECT_EQ(row.text, run.Screen().Text());
    EXPECT_EQ(row.status, run.StatusText());
    EXPECT_EQ(-1, run.OutputFd());
    EXPECT_EQ(-1, run.EndFd());
  }
}

TEST_F(OutputRunProcessTest, AProgramThatCannotStartIsReportedWithTheReason) {
  struct Row {
    const char* name;
    std::string program;
    std::string directory;
    std::string status;
  };
  const std::string noSuchFile = std::strerror(ENOENT);
  const std::string refused = std::strerror(EACCES);
  const std::string plain = Script("plain.exe", "#!/bin/sh\necho never\n", 0644);
  const std::string badInterpreter = Script("bad.exe", "#!/no/such/shell -e\necho never\n");
  const std::string runs = Script("runs.exe", "#!/bin/sh\necho never\n");
  std::filesystem::create_directory(dir.File("arj.exe"));
  const Row rows[] = {
      {"a program that does not exist", dir.File("rar.exe"), dir.Path(),
       "Cannot start " + dir.File("rar.exe") + ": " + noSuchFile},
      {"a file that may not be executed", plain, dir.Path(), "Cannot start " + plain + ": " + refused},
      {"a bad interpreter line", badInterpreter, dir.Path(),
       "Cannot start " + badInterpreter + ": bad interpreter \"/no/such/shell\": " + noSuchFile},
      {"a directory", dir.File("arj.exe"), dir.Path(), "Cannot start " + dir.File("arj.exe") + ": " + refused},
      {"a working directory that is gone", runs, dir.File("gone"),
       "Cannot change to directory " + dir.File("gone") + ": " + noSuchFile},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OutputRun run({row.program, {"a"}, row.directory, "title"}, desktop);
    EXPECT_FALSE(run.Started());
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(row.status, run.StatusText());
    EXPECT_EQ(-1, run.OutputFd());
    EXPECT_EQ(-1, run.EndFd());
    EXPECT_EQ("", run.Screen().Text());
    EXPECT_TRUE(run.MayClose());
  }
}

TEST_F(OutputRunProcessTest, TwentyMegabytesOfOutputKeepOnlyTheScrollBack) {
  const std::string line = "Adding   /home/ann/music/a long name.mod   12%";
  const int lines = 20000000 / static_cast<int>(line.size() + 1);
  OutputRun run(Request(Script("archiver", "#!/bin/sh\nyes '" + line + "' | head -n " + std::to_string(lines) +
                                               "\nprintf end\n")),
                desktop);

  Drive(run);

  EXPECT_EQ("exit status 0", run.StatusText());
  ASSERT_EQ(kScrollBackLines, run.Screen().EndedLines().size());
  EXPECT_EQ(line, run.Screen().EndedLines().front());
  EXPECT_EQ(line, run.Screen().EndedLines().back());
  EXPECT_EQ(kScrollBackLines * line.size(), run.Screen().EndedBytes());
  EXPECT_TRUE(run.Screen().Text().ends_with(line + "\nend"));
}

// Output that changes nothing on the screen never waits for a refresh: the program is never
// left blocked on its terminal because of what it printed.
TEST_F(OutputRunProcessTest, AFloodThatShowsNothingIsReadToTheEnd) {
  struct Row {
    const char* name;
    std::string script;
    std::string text;
  };
  const Row rows[] = {
      {"a million NUL bytes without a line end", "head -c 1000000 /dev/zero; echo done", "done\n"},
      {"a megabyte of colour resets", "yes \"$(printf '\\033[0m')\" | tr -d '\\n' | head -c 1048576; echo done",
       "done\n"},
      {"the flood after a line that shows", "echo first; head -c 1000000 /dev/zero; echo done", "first\ndone\n"},
      {"the flood between two characters of a line", "printf a; head -c 1000000 /dev/zero; printf 'b\\n'", "ab\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each flood is several refreshes' worth that shows nothing.
    OutputRun run(Request(Script("archiver", "#!/bin/sh\n" + row.script + "\n")), desktop);

    Drive(run);

    EXPECT_EQ("exit status 0", run.StatusText());
    EXPECT_EQ(row.text, run.Screen().Text());
  }
}

// Whether pid names a process that has not ended (a zombie has).
bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const auto nameEnd = text.rfind(')');
  return nameEnd != std::string::npos && text.substr(nameEnd + 2, 1) != "Z";
}

// Whether pid ends within a few seconds.
bool EndsSoon(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Alive(pid) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !Alive(pid);
}

// Close and Stop end the archiver's whole session, as a terminal's hang-up would: nothing it
// started runs on once its window is gone.
TEST_F(OutputRunProcessTest, WhatTheArchiverLeftRunningEndsWithTheWindow) {
  struct Row {
    const char* name;
    std::string script;
    bool stop;
    std::string status;
    bool aliveUntilClose = true;
  };
  // The leftover notes its id once nohup has set it up: the hang-up at the archiver's end must
  // find it so.
  const std::string leave =
      "nohup sh -c \"echo \\$\\$ > left; $1\" >/dev/null 2>&1 &\n"
      "until [ -s left ]; do sleep 0.01; done; echo ready\n";
  const Row rows[] = {
      {"nohup sleep, the archiver done", "sleep 1000", false, "exit status 0"},
      {"a leftover that ignores the termination, the archiver done", "trap '' TERM HUP; sleep 1000", false,
       "exit status 0"},
      {"nohup sleep, the archiver stopped", "sleep 1000", true, DescribeEnding({true, SIGTERM, false}), false},
      {"a leftover that ignores the termination, the archiver stopped", "trap '' TERM HUP; sleep 1000", true,
       DescribeEnding({true, SIGTERM, false})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(dir.File("left"));
    const std::string wait = row.stop ? "while :; do sleep 1; done\n" : "";
    LaunchRequest request = Request(Script("archiver", "#!/bin/sh\n" + leave + wait));
    request.arguments = {row.script};
    OutputRun run(request, desktop);

    Drive(run, [&] { return run.Screen().Text().find("ready") != std::string::npos; });
    if (row.stop) run.Stop();
    Drive(run);
    EXPECT_EQ(row.status, run.StatusText());
    std::ifstream file(dir.File("left"));
    pid_t left = 0;
    ASSERT_TRUE(file >> left);
    if (row.aliveUntilClose) {
      EXPECT_TRUE(Alive(left));
    } else {
      EXPECT_TRUE(EndsSoon(left));  // the stop reached it with the archiver
    }

    EXPECT_TRUE(run.MayClose());

    EXPECT_TRUE(EndsSoon(left));
  }
}

// Info-ZIP's zip reads the list from the file given as its standard input; a listed file that is missing fails
// the run and makes no archive, rather than scrolling past as a warning.
TEST_F(OutputRunProcessTest, InfoZipReadsItsListFromTheStandardInputAndFailsOnAMissingFile) {
  if (!std::filesystem::exists("/usr/bin/zip")) GTEST_SKIP() << "Info-ZIP's zip is not installed";
  dir.Write("a.mod", "a");
  for (const auto& [list, status, archived] : {std::tuple{"a.mod\n", "exit status 0 (success)", true},
                                               std::tuple{"a.mod\nmissing.mod\n",
                                                          "exit status 18 (a listed file could not be found or read), 1 "
                                                          "warning, 0 of 2 listed files reported",
                                                          false}}) {
    SCOPED_TRACE(list);
    std::filesystem::remove(dir.File("s.Zip"));
    dir.Write(kTempListName, list);
    const int input = open(dir.File(kTempListName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    OutputRun run({"/usr/bin/zip", {"-6", "-j", "-nw", "-MM", "s.Zip", "-@"}, dir.Path(), "", kTempListName}, desktop,
                  {}, input);
    close(input);
    Drive(run);
    EXPECT_EQ(status, run.StatusText()) << run.Screen().Text();
    EXPECT_EQ(archived, std::filesystem::exists(dir.File("s.Zip")));
    if (!archived) {
      EXPECT_NE(std::string::npos, run.Screen().Text().find("missing.mod")) << run.Screen().Text();
    }
  }
}

}  // namespace
}  // namespace gandrola

#include "platform/pty_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

// Polls fd for events, a minute at most: a program that hangs fails the test, not the suite.
void AwaitReady(int fd, short events) {
  pollfd watched{fd, events, 0};
  ASSERT_EQ(1, poll(&watched, 1, 60000)) << "nothing came in a minute";
}

// Everything the program writes, until no one holds its terminal any more.
std::string ReadToTheEnd(PtyProcess& process) {
  std::string output;
  do {
    AwaitReady(process.TerminalFd(), POLLIN);
  } while (!::testing::Test::HasFailure() && process.Read(output, 4096) != ReadResult::Closed);
  return output;
}

// Reaps the program, waiting on its end descriptor.
ProcessEnding WaitForEnd(PtyProcess& process) {
  while (!::testing::Test::HasFailure() && !process.Reap()) AwaitReady(process.EndFd(), POLLIN);
  return process.Ending().value_or(ProcessEnding{false, -1, false});
}

TEST(PtyProcess, TheProgramRunsAloneOnItsTerminalWithItsWordsAsGiven) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("Work Dir"));
  dir.Write("Work Dir/run",
            "#!/bin/sh\n"
            "printf '[%s]\\n' \"$@\"\n"
            "pwd\n"
            "[ -t 0 ] && [ -t 1 ] && [ -t 2 ] && echo 'reads and writes a terminal'\n"
            "[ \"$(cut -d' ' -f6 /proc/$$/stat)\" = $$ ] && echo 'leads its own session'\n"
            "stty size\n"
            "echo \"TERM=$TERM\"\n");
  chmod(dir.File("Work Dir/run").c_str(), 0755);

  PtyStart start = PtyProcess::Start(
      {dir.File("Work Dir/run"), {"a b", "$(touch x)", "", ";|&"}, dir.File("Work Dir"), "run"}, {100, 30});
  ASSERT_TRUE(start.process) << start.failure;
  EXPECT_TRUE(start.failure.empty());

  EXPECT_EQ("[a b]\r\n[$(touch x)]\r\n[]\r\n[;|&]\r\n" + dir.File("Work Dir") +
                "\r\nreads and writes a terminal\r\nleads its own session\r\n30 100\r\nTERM=dumb\r\n",
            ReadToTheEnd(*start.process));
  const ProcessEnding ending = WaitForEnd(*start.process);
  EXPECT_FALSE(ending.bySignal);
  EXPECT_EQ(0, ending.number);
  EXPECT_FALSE(std::filesystem::exists(dir.File("Work Dir/x")));
}

TEST(PtyProcess, TheSignalReachesTheWholeProcessGroup) {
  TempDir dir;
  // The child keeps the terminal open: the output closes only when the child is gone too.
  dir.Write("run", "#!/bin/sh\nsleep 1000 &\necho started\nwait\n");
  chmod(dir.File("run").c_str(), 0755);
  PtyStart start = PtyProcess::Start({dir.File("run"), {}, dir.Path(), ""});
  ASSERT_TRUE(start.process) << start.failure;
  std::string output;
  while (!HasFailure() && output.find("started") == std::string::npos) {
    AwaitReady(start.process->TerminalFd(), POLLIN);
    start.process->Read(output, 4096);
  }

  start.process->SignalGroup(SIGTERM);

  ReadToTheEnd(*start.process);
  const ProcessEnding ending = WaitForEnd(*start.process);
  EXPECT_TRUE(ending.bySignal);
  EXPECT_EQ(SIGTERM, ending.number);
}

TEST(DescribeEnding, SaysTheStatusOrTheSignal) {
  EXPECT_EQ("exit status 0", DescribeEnding({false, 0, false}));
  EXPECT_EQ("exit status 3", DescribeEnding({false, 3, false}));
  EXPECT_EQ("killed by signal 9 (" + std::string(strsignal(9)) + ")", DescribeEnding({true, 9, false}));
  EXPECT_EQ("killed by signal 11 (" + std::string(strsignal(11)) + "), core dumped", DescribeEnding({true, 11, true}));
}

}  // namespace
}  // namespace gandrola

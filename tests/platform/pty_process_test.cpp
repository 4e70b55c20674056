#include "platform/pty_process.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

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

// Whether pid names a process that has not ended (a zombie has).
bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const auto nameEnd = text.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < text.size() && text[nameEnd + 2] != 'Z';
}

// Waits a few seconds at most for pid to end.
bool Ends(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Alive(pid) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !Alive(pid);
}

pid_t PidIn(const TempDir& dir, const std::string& name) {
  std::ifstream file(dir.File(name));
  pid_t pid = 0;
  file >> pid;
  return pid;
}

// What the program starts is in its session whatever its process group, and stays there after
// the program has ended and its hang-up has passed: nohup, a group of its own. Only a new session
// (setsid) leaves it.
TEST(PtyProcess, TheSignalReachesTheWholeSessionEvenAfterTheProgramEnded) {
  TempDir dir;
  dir.Write("run",
            "#!/bin/sh\n"
            // Each notes its id once it is set up: the hang-up at the program's end must find it so.
            "nohup sh -c 'echo $$ > nohup; exec sleep 1000' >/dev/null 2>&1 &\n"
            "perl -e 'setpgrp; open(F, \">own-group\"); print F $$; close(F); sleep 1000' &\n"
            "until [ -s nohup ] && [ -s own-group ]; do sleep 0.01; done\n");
  chmod(dir.File("run").c_str(), 0755);
  PtyStart start = PtyProcess::Start({dir.File("run"), {}, dir.Path(), ""}, {100, 30});
  ASSERT_TRUE(start.process) << start.failure;
  const ProcessEnding ending = WaitForEnd(*start.process);
  EXPECT_EQ(0, ending.number);
  const pid_t leftBehind[] = {PidIn(dir, "nohup"), PidIn(dir, "own-group")};
  for (const pid_t pid : leftBehind) EXPECT_TRUE(Alive(pid)) << pid;

  EXPECT_TRUE(start.process->SignalSession(SIGTERM));

  for (const pid_t pid : leftBehind) EXPECT_TRUE(Ends(pid)) << pid;
  EXPECT_FALSE(start.process->SignalSession(SIGTERM));
}

TEST(PtyProcess, EndingTheSessionKillsWhatIgnoresTheTermination) {
  TempDir dir;
  dir.Write("run", "#!/bin/sh\ntrap '' TERM HUP; echo $$ > ignoring; exec sleep 1000\n");
  chmod(dir.File("run").c_str(), 0755);
  PtyStart start = PtyProcess::Start({dir.File("run"), {}, dir.Path(), ""}, {100, 30});
  ASSERT_TRUE(start.process) << start.failure;
  const pid_t pid = start.process->Pid();
  // Signalled only once it ignores the termination: before, the signal would end it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (PidIn(dir, "ignoring") != pid && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  start.process->SignalSession(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(start.process->Reap());

  start.process->EndSession(std::chrono::milliseconds(200));
  const ProcessEnding ending = WaitForEnd(*start.process);
  EXPECT_TRUE(ending.bySignal);
  EXPECT_EQ(SIGKILL, ending.number);
  EXPECT_FALSE(Alive(pid));
}

TEST(DescribeEnding, SaysTheStatusOrTheSignal) {
  EXPECT_EQ("exit status 0", DescribeEnding({false, 0, false}));
  EXPECT_EQ("exit status 3", DescribeEnding({false, 3, false}));
  EXPECT_EQ("killed by signal 9 (" + std::string(strsignal(9)) + ")", DescribeEnding({true, 9, false}));
  EXPECT_EQ("killed by signal 11 (" + std::string(strsignal(11)) + "), core dumped", DescribeEnding({true, 11, true}));
}

}  // namespace
}  // namespace gandrola

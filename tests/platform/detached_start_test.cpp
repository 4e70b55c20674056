/*
 * Tests StartDetached and ExecutableDirectory. A shell script writes the arguments it received,
 * its parent and session ids and its standard input into files beside itself, and the test
 * compares them with its own. A program that cannot start is reported by its strerror text, while
 * success gives an empty string.
 */
#include "platform/detached_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

// Polls every 10 ms for the file to appear and gives up after 60 seconds, since the detached
// program is not this process's child and cannot be waited for.
bool WaitFor(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(StartDetached, TheProgramGetsItsWordsAsBytesAndRunsOnItsOwn) {
  TempDir dir;
  // Its arguments ended by NUL, its parent, its session and its standard input.
  dir.Write("program",
            "#!/bin/sh\n"
            "cd \"${0%/*}\"\n"
            "printf '%s\\0' \"$@\" > args\n"
            "set -- $(cut -d' ' -f4,6 /proc/$$/stat)\n"
            "echo \"$1\" > parent; echo \"$2\" > session\n"
            "readlink /proc/$$/fd/0 > stdin\n"
            "touch done\n");
  // The script needs execute permission, or the start would fail with EACCES as in the next test.
  chmod(dir.File("program").c_str(), 0755);
  // The words hold bytes that are not valid UTF-8, an empty word, a space and shell syntax. Each
  // must arrive unchanged as one argument, and no shell may run the "$(touch pwned)" part.
  const std::vector<std::string> words{"caf\xE9", "-jt \xFF\xFE", "", "a b", "$(touch pwned)"};

  EXPECT_EQ("", StartDetached(dir.File("program"), words));

  ASSERT_TRUE(WaitFor(dir.File("done")));
  std::string expected;
  for (const std::string& word : words) expected += word + '\0';
  EXPECT_EQ(expected, dir.Read("args"));
  // Fields 4 and 6 of /proc/<pid>/stat are the parent and session ids; both must differ from this
  // test's, so the program runs on its own.
  EXPECT_NE(std::to_string(getpid()) + "\n", dir.Read("parent"));
  EXPECT_NE(std::to_string(getsid(0)) + "\n", dir.Read("session"));
  EXPECT_EQ("/dev/null\n", dir.Read("stdin"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(StartDetached, AProgramThatCannotStartGivesTheReason) {
  TempDir dir;
  dir.Write("plain", "#!/bin/sh\n");
  chmod(dir.File("plain").c_str(), 0644);
  // A missing file gives ENOENT's text and a file without execute permission gives EACCES's, each
  // at once and not from the child.
  EXPECT_EQ(std::strerror(ENOENT), StartDetached(dir.File("missing"), {}));
  EXPECT_EQ(std::strerror(EACCES), StartDetached(dir.File("plain"), {"a"}));
}

TEST(ExecutableDirectory, IsTheDirectoryOfTheRunningProgram) {
  EXPECT_EQ(std::filesystem::read_symlink("/proc/self/exe").parent_path().string(), ExecutableDirectory());
}

}  // namespace
}  // namespace gandrola

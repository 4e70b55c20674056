/*
 * Tests how a launch request becomes the argv that runs it. ChooseTerminalEmulator picks a
 * terminal from the platform name and a lookup of installed programs. LaunchArgv then wraps the
 * request in that terminal, or gives the program and its arguments alone when no terminal was
 * chosen. A second test checks which kinds of file system entry IsExecutableFile accepts.
 */
#include "platform/launch_plan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

TEST(LaunchArgv, RunsInTheFirstKnownTerminalOnAWindowSystem) {
  struct Row {
    const char* name;
    std::string platform;
    // Names the FindProgram lambda can find, mapped to the path it returns; a name not in the map
    // counts as not installed. std::less<> lets the lambda look up a string_view without building
    // a string.
    std::map<std::string, std::string, std::less<>> onPath;  // name -> full path
    LaunchRequest request;
    std::vector<std::string> argv;
  };
  // The program lies inside its start directory, so rows with a terminal expect "./Arj.Exe", while
  // rows without one keep "/pack/Arj.Exe".
  const LaunchRequest arj{"/pack/Arj.Exe", {"a", "songs.arj", "!Tmp_tmp.tmp"}, "/pack"};
  const std::map<std::string, std::string, std::less<>> allTerminals = {
      {"x-terminal-emulator", "/usr/bin/x-terminal-emulator"},
      {"gnome-terminal", "/usr/bin/gnome-terminal"},
      {"xterm", "/usr/bin/xterm"}};
  // The allTerminals rows expect x-terminal-emulator, so it ranks before gnome-terminal and xterm.
  // Each terminal takes its own word before the command: "-e", "--" or "-x". The "offscreen" and
  // "" platforms give no terminal even with all three installed.
  const Row rows[] = {
      {"X11: Debian's terminal first, program named from its directory",
       "xcb",
       allTerminals,
       arj,
       {"/usr/bin/x-terminal-emulator", "-e", "./Arj.Exe", "a", "songs.arj", "!Tmp_tmp.tmp"}},
      {"Wayland, only GNOME's terminal",
       "wayland",
       {{"gnome-terminal", "/opt/bin/gnome-terminal"}},
       arj,
       {"/opt/bin/gnome-terminal", "--", "./Arj.Exe", "a", "songs.arj", "!Tmp_tmp.tmp"}},
      {"Xfce's terminal",
       "xcb",
       {{"xfce4-terminal", "/usr/bin/xfce4-terminal"}},
       arj,
       {"/usr/bin/xfce4-terminal", "-x", "./Arj.Exe", "a", "songs.arj", "!Tmp_tmp.tmp"}},
      {"no arguments: the lone word is still the program's own name",
       "xcb",
       allTerminals,
       {"/my $(dir)/rar.exe", {}, "/my $(dir)"},
       {"/usr/bin/x-terminal-emulator", "-e", "./rar.exe"}},
      {"StartDir at the root",
       "xcb",
       allTerminals,
       {"//arj.exe", {"a"}, "/"},
       {"/usr/bin/x-terminal-emulator", "-e", "./arj.exe", "a"}},
      {"a program outside the directory keeps its path",
       "xcb",
       allTerminals,
       {"/opt/arj", {"a"}, "/pack"},
       {"/usr/bin/x-terminal-emulator", "-e", "/opt/arj", "a"}},
      {"no terminal installed: no window", "xcb", {}, arj, {"/pack/Arj.Exe", "a", "songs.arj", "!Tmp_tmp.tmp"}},
      {"no window system: no terminal",
       "offscreen",
       allTerminals,
       arj,
       {"/pack/Arj.Exe", "a", "songs.arj", "!Tmp_tmp.tmp"}},
      {"no GUI at all", "", allTerminals, arj, {"/pack/Arj.Exe", "a", "songs.arj", "!Tmp_tmp.tmp"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The lambda holds row by reference and is used only inside this iteration, while row is
    // alive.
    const FindProgram find = [&row](std::string_view name) -> std::optional<std::string> {
      const auto found = row.onPath.find(name);
      if (found == row.onPath.end()) return std::nullopt;
      return found->second;
    };
    // Each row runs the whole path: the platform and lookup choose the terminal, and LaunchArgv
    // builds the argv from it.
    EXPECT_EQ(row.argv, LaunchArgv(row.request, ChooseTerminalEmulator(row.platform, find)));
  }
}

TEST(IsExecutableFile, OnlyRegularFilesThatMayRun) {
  TempDir dir;
  dir.Write("run", "#!/bin/sh\n");
  chmod(dir.File("run").c_str(), 0755);
  dir.Write("plain", "x");
  chmod(dir.File("plain").c_str(), 0644);
  // A directory named like a program must still be refused, so a name alone never makes something
  // executable.
  std::filesystem::create_directory(dir.File("arj.exe"));
  std::filesystem::create_symlink(dir.File("run"), dir.File("link"));

  EXPECT_TRUE(IsExecutableFile(dir.File("run")));
  // The symlink to "run" is accepted, so the check looks at the target, not at the link.
  EXPECT_TRUE(IsExecutableFile(dir.File("link")));
  EXPECT_FALSE(IsExecutableFile(dir.File("plain")));
  EXPECT_FALSE(IsExecutableFile(dir.File("arj.exe")));
  EXPECT_FALSE(IsExecutableFile(dir.File("missing")));
}

}  // namespace
}  // namespace gandrola

// Saves killed at random moments, saves on a full disk and into a directory that refuses writes: the
// file is always the old one or the new one, whole, and the next save works.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "listfiles/list_file.h"
#include "listfiles/list_file_logic.h"
#include "packlist/package_list.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "settings/ini_file.h"
#include "state/pack_state.h"
#include "support/fake_desktop.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

constexpr std::size_t kEntries = 100'000;

// A list of kEntries entries, of a version that shows in every entry.
PackageList ListOf(const std::string& version) {
  std::vector<std::string> texts;
  texts.reserve(kEntries);
  for (std::size_t i = 0; i < kEntries; ++i)
    texts.push_back("/home/ann/" + version + "/track" + std::to_string(i) + ".mod");
  PackageList list;
  list.Add(std::move(texts));
  return list;
}

// Saves list as the list-file command does, answering Yes to the overwrite question.
void SaveListFile(const std::string& path, PackageList& list, FileSystem& fs) {
  PackState state;
  state.ListHeader = kListHeader;
  std::string packName, open1, save1 = path, open2;
  bool quickList = false;
  testing::FakeDesktop desktop;
  desktop.ExpectConfirm("File already exists.. Overwrite?", true);
  ListFileLogic logic(
      state, list, {packName, open1, save1, open2, quickList}, fs, desktop, [] {}, [](const std::string&) {});
  logic.SaveListFile();
}

// What a directory holds besides the file itself: left-over temporary files.
std::size_t OthersIn(const std::string& directory) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory), {})) - 1;
}

// The size of the temporary file that process pid left in directory, or nullopt when it left none.
std::optional<std::uintmax_t> TemporaryLeftBy(const std::string& directory, pid_t pid) {
  const std::string prefix = std::string(kTemporaryPrefix) + std::to_string(pid) + "-";
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with(prefix)) return entry.file_size();
  }
  return std::nullopt;
}

struct Outcomes {
  int old = 0;
  int fresh = 0;
  int other = 0;
  int whileWritten = 0;  // the kill came after the temporary file was made and before its rename
  int partWritten = 0;   // of those, while it held only part of the new bytes
};

// Runs save in a child process killed after a random delay, trials times over a file holding oldBytes.
Outcomes KillDuringSaves(const TempDir& dir, const std::string& name, const std::string& oldBytes,
                         const std::string& newBytes, const std::function<void()>& save, int trials) {
  // How long a save takes, so that the kills fall before, during and after it.
  dir.Write(name, oldBytes);
  const auto started = std::chrono::steady_clock::now();
  save();
  const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::mt19937 random(42);
  std::uniform_int_distribution<long> delay(0, took.count() * 3 / 2 + 1);
  Outcomes outcomes;
  for (int trial = 0; trial < trials; ++trial) {
    dir.Write(name, oldBytes);
    const pid_t child = fork();
    if (child == 0) {
      save();
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string now = dir.Read(name);
    if (now == oldBytes) {
      ++outcomes.old;
    } else if (now == newBytes) {
      ++outcomes.fresh;
    } else {
      ++outcomes.other;
    }
    // A kill while the new file is written leaves its temporary file behind, for a later save to remove.
    if (const auto size = TemporaryLeftBy(dir.Path(), child)) {
      ++outcomes.whileWritten;
      if (*size < newBytes.size()) ++outcomes.partWritten;
    }
  }
  save();  // the next save works, and removes what the killed ones left
  EXPECT_EQ(newBytes, dir.Read(name));
  EXPECT_EQ(0u, OthersIn(dir.Path()));
  return outcomes;
}

// Every kill left the old file or the new one, whole; the counts go to the output for the record.
void ExpectOnlyWholeFiles(const char* what, const Outcomes& outcomes, int trials) {
  EXPECT_EQ(0, outcomes.other);
  EXPECT_EQ(trials, outcomes.old + outcomes.fresh);
  // Kills that all came before or after the writing would prove nothing.
  EXPECT_GT(outcomes.whileWritten, 0);
  EXPECT_GT(outcomes.fresh, 0);
  std::cout << what << ", " << trials << " kills: old whole " << outcomes.old << ", new whole " << outcomes.fresh
            << ", other " << outcomes.other << "; while the new file was written " << outcomes.whileWritten
            << ", of them with part of it " << outcomes.partWritten << "\n";
}

// A list file of kEntries entries, saved over an older one of as many.
class CrashSafetyTest : public ::testing::Test {
 protected:
  TempDir dir;
  PosixFileSystem fs;
  PackageList oldList = ListOf("old");
  PackageList newList = ListOf("new");
  const std::string oldBytes = ListFileBytes(kListHeader, oldList);
  const std::string newBytes = ListFileBytes(kListHeader, newList);
};

TEST_F(CrashSafetyTest, AListFileSaveKilledAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
  const Outcomes outcomes = KillDuringSaves(
      dir, "party.gdl", oldBytes, newBytes, [&] { SaveListFile(dir.File("party.gdl"), newList, fs); }, 200);
  ExpectOnlyWholeFiles("list file", outcomes, 200);
}

TEST_F(CrashSafetyTest, ASettingsWriteKilledAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
  const std::string oldSettings = "[global]\r\nformat=ARJ\r\n" + std::string(100'000, ';') + "\r\n";
  std::string newSettings = oldSettings;
  newSettings.replace(newSettings.find("ARJ"), 3, "ZIP");
  TIniFile ini(fs, dir.File("Gandrola.ini"));
  const Outcomes outcomes = KillDuringSaves(
      dir, "Gandrola.ini", oldSettings, newSettings, [&] { ini.WriteText("global", "format", "ZIP"); }, 200);
  ExpectOnlyWholeFiles("settings file", outcomes, 200);
}

TEST_F(CrashSafetyTest, ASaveOnAFullDiskLeavesTheOldFileWholeWhereverItStops) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> room(0, newBytes.size() - 1);
  for (int trial = 0; trial < 50; ++trial) {
    dir.Write("party.gdl", oldBytes);
    const std::size_t limit = room(random);
    SCOPED_TRACE(limit);
    try {
      testing::FileSizeLimitScope fullDisk(limit);
      SaveListFile(dir.File("party.gdl"), newList, fs);
      ADD_FAILURE() << "the save went through";
    } catch (const IoError& error) {
      EXPECT_STREQ("Disk full", error.what());
    }
    EXPECT_EQ(oldBytes, dir.Read("party.gdl"));
    EXPECT_EQ(0u, OthersIn(dir.Path()));
  }
  SaveListFile(dir.File("party.gdl"), newList, fs);
  EXPECT_EQ(newBytes, dir.Read("party.gdl"));
}

// A directory whose permissions refuse writes: as root, whom permissions refuse nothing, the save runs in
// a child that has given up root.
TEST_F(CrashSafetyTest, ASaveIntoADirectoryThatRefusesWritesLeavesTheOldFileWhole) {
  dir.Write("party.gdl", oldBytes);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                               std::filesystem::perms::others_read |
                                               std::filesystem::perms::others_exec);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    try {
      SaveListFile(dir.File("party.gdl"), newList, fs);
    } catch (const IoError& error) {
      _exit(error.Code() == 5 ? 0 : 2);  // "File access denied"
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "1: the save went through, 2: another error, 3: could not give up root";
  EXPECT_EQ(oldBytes, dir.Read("party.gdl"));
  EXPECT_EQ(0u, OthersIn(dir.Path()));
}

}  // namespace
}  // namespace gandrola

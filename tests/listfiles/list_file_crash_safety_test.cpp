// List-file saves killed at random moments, on a full disk and into a directory that refuses
// writes: the file is always the old one or the new one, whole, and the next save works.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "listfiles/list_file.h"
#include "listfiles/list_file_logic.h"
#include "packlist/package_list.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "state/pack_state.h"
#include "support/fake_desktop.h"
#include "support/file_size_limit.h"
#include "support/kill_during_saves.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::ExpectOnlyWholeFiles;
using testing::KillDuringSaves;
using testing::OthersIn;
using testing::Outcomes;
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

// A list file of kEntries entries, saved over an older one of as many.
class ListFileCrashSafetyTest : public ::testing::Test {
 protected:
  TempDir dir;
  PosixFileSystem fs;
  PackageList oldList = ListOf("old");
  PackageList newList = ListOf("new");
  const std::string oldBytes = ListFileBytes(kListHeader, oldList);
  const std::string newBytes = ListFileBytes(kListHeader, newList);
};

TEST_F(ListFileCrashSafetyTest, AListFileSaveKilledAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
  const Outcomes outcomes = KillDuringSaves(
      dir, "party.gdl", oldBytes, newBytes, [&] { SaveListFile(dir.File("party.gdl"), newList, fs); }, 200);
  ExpectOnlyWholeFiles("list file", outcomes, 200);
}

TEST_F(ListFileCrashSafetyTest, ASaveOnAFullDiskLeavesTheOldFileWholeWhereverItStops) {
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
TEST_F(ListFileCrashSafetyTest, ASaveIntoADirectoryThatRefusesWritesLeavesTheOldFileWhole) {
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

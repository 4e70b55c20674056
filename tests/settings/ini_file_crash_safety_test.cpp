// Settings writes killed at random moments: the file is always the old one or the new one,
// whole, and the next write works.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "settings/ini_file.h"
#include "support/kill_during_saves.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::ExpectOnlyWholeFiles;
using testing::KillDuringSaves;
using testing::Outcomes;
using testing::TempDir;

TEST(IniFileCrashSafety, ASettingsWriteKilledAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
  TempDir dir;
  PosixFileSystem fs;
  const std::string oldSettings = "[global]\r\nformat=ARJ\r\n" + std::string(100'000, ';') + "\r\n";
  std::string newSettings = oldSettings;
  newSettings.replace(newSettings.find("ARJ"), 3, "ZIP");
  TIniFile ini(fs, dir.File("Gandrola.ini"));
  const Outcomes outcomes = KillDuringSaves(
      dir, "Gandrola.ini", oldSettings, newSettings, [&] { ini.WriteText("global", "format", "ZIP"); }, 200);
  ExpectOnlyWholeFiles("settings file", outcomes, 200);
}

}  // namespace
}  // namespace gandrola

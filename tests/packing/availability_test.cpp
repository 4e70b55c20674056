#include "packing/availability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/list_package_logic.h"
#include "platform/files.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::FakeDesktop;
using testing::FakeWindows;
using testing::TempDir;

// "{dir}" in a row's text stands for StartDir.
std::string WithStartDir(std::string text, const std::string& startDir) {
  for (auto pos = text.find("{dir}"); pos != std::string::npos; pos = text.find("{dir}", pos + startDir.size())) {
    text.replace(pos, 5, startDir);
  }
  return text;
}

TEST(ArchiverAvailability, DisablesMissingArchiversAndInfoSaysWhere) {
  struct Row {
    const char* name;
    std::vector<std::string> files;  // in StartDir; a trailing "/" makes a directory
    std::array<bool, 3> enabled;     // ARJ, RAR, ZIP: radio button and Type-menu item alike
    std::string info;
    std::size_t startDirBytes = 0;  // StartDir padded to this length when not 0
  };
  const std::string noArj = "ARJ.EXE not in '{dir}'-directory...";
  const std::string noRar = "RAR.EXE not in '{dir}'-directory...";
  const std::string noZip = "ZIP.EXE not in '{dir}'-directory...";
  const Row rows[] = {
      {"all present, any letter case",
       {"ARJ.EXE", "Rar.exe", "pkzip.exe"},
       {true, true, true},
       "ARJ-packing enabled.\r\rRAR-packing enabled.\r\rZIP-packing enabled."},
      {"none present", {}, {false, false, false}, noArj + "\r\r" + noRar + "\r\r" + noZip},
      {"a mix",
       {"arj.exe", "rar.exe"},
       {true, true, false},
       "ARJ-packing enabled.\r\rRAR-packing enabled.\r\r" + noZip},
      {"a directory and a hidden file do not count",
       {"arj.exe/", ".pkzip.exe", "rar.exe"},
       {false, true, false},
       noArj + "\r\rRAR-packing enabled.\r\r" + noZip},
      {"a long StartDir cuts the ZIP line at 255 bytes",
       {},
       {false, false, false},
       (noArj + "\r\r" + noRar + "\r\r" + noZip),
       80},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::string startDir = dir.Path();
    if (row.startDirBytes > startDir.size() + 1) {
      startDir += "/" + std::string(row.startDirBytes - startDir.size() - 1, 'd');
      std::filesystem::create_directory(startDir);
    }
    for (const std::string& file : row.files) {
      if (file.ends_with('/')) {
        std::filesystem::create_directory(startDir + "/" + file);
      } else {
        std::ofstream(startDir + "/" + file) << "x";
      }
    }
    PosixFileSystem fs;
    FakeDesktop desktop;
    FakeWindows windows;
    ListPackageLogic logic(fs, desktop, windows);
    logic.State().StartDir = startDir;
    logic.Window().formatChecked = {false, false, true};

    CheckArchiverAvailability(logic.State(), fs, logic.Window());
    const std::string info = WithStartDir(row.info, startDir).substr(0, 255);
    desktop.ExpectMessage(MessageKind::Information, info);
    logic.InfoBtnClick();

    for (const Format format : kAllFormats) {
      SCOPED_TRACE(InfoOf(format).name);
      EXPECT_EQ(row.enabled[IndexOf(format)], logic.Window().IsEnabled(RadioButtonOf(format)));
      EXPECT_EQ(row.enabled[IndexOf(format)], logic.Window().IsEnabled(TypeMenuItemOf(format)));
    }
    // Only ever disables: the checked format stays checked.
    EXPECT_EQ((std::array<bool, 3>{false, false, true}), logic.Window().formatChecked);
    if (row.startDirBytes != 0) {
      EXPECT_EQ(255u, info.size());
    }
  }
}

}  // namespace
}  // namespace gandrola

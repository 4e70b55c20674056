#include "packing/availability.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

// "{dir}" in a text stands for StartDir.
std::string WithStartDir(std::string text, const std::string& startDir) {
  for (auto pos = text.find("{dir}"); pos != std::string::npos; pos = text.find("{dir}", pos + startDir.size())) {
    text.replace(pos, 5, startDir);
  }
  return text;
}

TEST(ArchiverAvailability, FindsTheArchiversAndInfoSaysWhereTheMissingOnesBelong) {
  struct Row {
    const char* name;
    std::vector<std::string> files;  // in StartDir; a trailing "/" makes a directory
    std::array<bool, 3> present;     // ARJ, RAR, ZIP
    std::string info;                // the whole text before the cut at 255 bytes
    std::size_t startDirBytes = 0;   // StartDir padded to this length when not 0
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
      {"a long StartDir cuts the ZIP line", {}, {false, false, false}, noArj + "\r\r" + noRar + "\r\r" + noZip, 80},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    PackState state;
    state.StartDir = dir.Path();
    if (row.startDirBytes > state.StartDir.size() + 1) {
      state.StartDir += "/" + std::string(row.startDirBytes - state.StartDir.size() - 1, 'd');
      std::filesystem::create_directory(state.StartDir);
    }
    for (const std::string& file : row.files) {
      if (file.ends_with('/')) {
        std::filesystem::create_directory(state.StartDir + "/" + file);
      } else {
        std::ofstream(state.StartDir + "/" + file) << "x";
      }
    }
    PosixFileSystem fs;

    EXPECT_EQ(row.present, ArchiversPresent(state, fs));
    const std::string info = WithStartDir(row.info, state.StartDir);
    EXPECT_EQ(info.substr(0, 255), ArchiverInfoText(state, row.present));
    if (row.startDirBytes != 0) {
      EXPECT_GT(info.size(), 255u) << "the row must reach past the cut";
    }
  }
}

}  // namespace
}  // namespace gandrola

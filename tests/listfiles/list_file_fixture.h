#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "listfiles/list_file_logic.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/show_errors.h"
#include "platform/text.h"
#include "state/pack_state.h"
#include "support/fake_desktop.h"
#include "support/list_texts.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace gandrola::testing {

inline constexpr char kNotAList[] = "File is not a Gandrola-list.\rTry to load it anyway?";

// Entries as a load makes them of lines: lower-cased (the temporary directory's name has capitals).
inline std::vector<std::string> Lowered(std::vector<std::string> texts) {
  for (std::string& text : texts) text = LowerAZ(text);
  return texts;
}

class ListFileLogicTest : public ::testing::Test {
 protected:
  ListFileLogicTest() { state.ListHeader = kListHeader; }

  // Makes files in the temporary directory (the current one) and returns their full paths.
  std::vector<std::string> Files(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
      std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
      dir.Write(name, "x");
      paths.push_back(dir.File(name));
    }
    return paths;
  }
  // Writes a list file of the header and lines, each ended by CR LF, and returns its path.
  std::string ListFile(const std::string& name, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    dir.Write(name, JoinTextLines(lines, kCrLf));
    return dir.File(name);
  }
  std::vector<std::string> Entries() const { return TextsOf(list); }
  // The state each row of a table starts from: the list holding "/old", the pack name "before".
  void StartRow() {
    list.Clear();
    list.Add(std::vector<std::string>{"/old"});
    packName = "before";
    desktop.log.clear();
    desktop.fileDialogs.clear();
  }
  // Runs a command as the window does: an error it ends with goes to the error box.
  void Run(void (ListFileLogic::*command)()) {
    RunShowingErrors(desktop, [this, command] { (logic.*command)(); });
  }

  TempDir dir;
  CurrentDirectoryScope inDir{dir.Path()};
  RecordingFileSystem fs;
  FakeDesktop desktop;
  PackState state;
  PackageList list;
  std::string packName = "before";
  std::string openDialog1FileName;
  std::string saveDialog1FileName;
  std::string openDialog2FileName;
  bool quickListEnabled = false;
  std::vector<std::string> quickLoadWrites;  // what was written under "quickload"
  bool refuseQuickLoad = false;
  ListFileLogic logic{state,
                      list,
                      {packName, openDialog1FileName, saveDialog1FileName, openDialog2FileName, quickListEnabled},
                      fs,
                      desktop,
                      [this] {
                        desktop.log.push_back("UpdateStatus");
                        desktop.cursor = Cursor::Default;
                      },
                      [this](const std::string& path) {
                        quickLoadWrites.push_back(path);
                        if (refuseQuickLoad) throw SettingsWriteError(dir.File("Gandrola.ini"));
                      }};
};

}  // namespace gandrola::testing

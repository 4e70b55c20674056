#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/list_package_logic.h"
#include "platform/show_errors.h"
#include "support/fake_desktop.h"
#include "support/fake_windows.h"
#include "support/list_texts.h"
#include "support/recording_file_system.h"
#include "support/temp_dir.h"

namespace gandrola::testing {

// The main window's logic in a fresh start directory, with a scripted desktop and windows.
class ListPackageLogicTest : public ::testing::Test {
 protected:
  // Starts the program as the windows do: creation, then the first activation.
  void Start() {
    RunShowingErrors(desktop, [this] { logic.FormCreate(); });
    RunShowingErrors(desktop, [this] { logic.FormActivate(); });
    desktop.log.clear();
    windows.log.clear();
  }
  void AddEntries(const std::vector<std::string>& texts) { logic.List().Add(texts); }
  void Select(const std::vector<std::size_t>& indexes) {
    for (const auto index : indexes) logic.List().SetSelected(index, true);
  }
  std::vector<std::string> Entries() { return TextsOf(logic.List()); }
  const MainWindowState& Window() { return logic.Window(); }

  TempDir dir;
  CurrentDirectoryScope inDir{dir.Path()};
  RecordingFileSystem fs;
  FakeDesktop desktop;
  FakeWindows windows;
  ListPackageLogic logic{fs, desktop, windows};
};

}  // namespace gandrola::testing

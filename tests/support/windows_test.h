#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "platform/files.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace gandrola::testing {

// The child of parent named name; a missing one fails the test.
template <typename T>
T* FindChild(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(nullptr, child) << name;
  return child;
}

// The program's windows, started in a fresh start directory as a user starts it, on a desktop of
// DesktopType (the scripted fake, or Qt's own for the system clipboard).
template <typename DesktopType>
class WindowsTestOn : public ::testing::Test {
 protected:
  // Creates the windows, as started with files named on the command line, and waits for the main
  // window; prepare startDir before.
  void StartProgram(std::vector<std::string> files = {}) {
    windows = std::make_unique<ProgramWindows>(fs, desktop, std::move(files));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  }
  TListPackage& Main() { return windows->ListPackage(); }
  template <typename T>
  T* Find(const char* name) {
    return FindChild<T>(Main(), name);
  }

  TempDir startDir;
  CurrentDirectoryScope inStartDir{startDir.Path()};
  PosixFileSystem fs;
  DesktopType desktop;
  std::unique_ptr<ProgramWindows> windows;
};

using WindowsTest = WindowsTestOn<FakeDesktop>;

}  // namespace gandrola::testing

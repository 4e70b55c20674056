#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line_options.h"
#include "app/qt/program_icon.h"
#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "platform/files.h"
#include "platform/qt/after_first_paint.h"
#include "platform/qt/qt_desktop.h"

// The command line is read before QApplication exists: --help and --version need no display.
int main(int argc, char* argv[]) {
  using Kind = gandrola::CommandLineAction::Kind;
  const auto action = gandrola::ParseCommandLine({argv + 1, argv + argc});
  switch (action.kind) {
    case Kind::Help: return gandrola::PrintForExit(gandrola::HelpText());
    case Kind::Version: return gandrola::PrintForExit(gandrola::VersionText("gandrola"));
    case Kind::UsageError:
      std::fprintf(stderr, "gandrola: %s\n%s", action.error.c_str(), gandrola::UsageText().c_str());
      return 2;
    case Kind::Start: break;
  }
  // The words are the user's files: Qt takes none of them as its own options ("-style" could
  // name a file); it reads its settings from its environment variables.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName("Gandrola");
  // The search path is the system's, where the Linux archivers live; not a setting of the program.
  const char* searchPath = std::getenv("PATH");
  gandrola::PosixFileSystem fileSystem(searchPath != nullptr ? searchPath : "");
  gandrola::QtDesktop desktop;
  gandrola::ProgramWindows windows(fileSystem, desktop, action.files);
  // Reading the icon's picture and drawing it at the window manager's sizes does not hold up the
  // window's first paint.
  gandrola::RunAfterFirstPaint(windows.ListPackage(),
                               [] { QApplication::setWindowIcon(gandrola::ProgramIcon()); });
  desktop.SetDialogParent(&windows.ListPackage());
  return QApplication::exec();
}

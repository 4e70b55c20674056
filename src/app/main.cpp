#include <QApplication>
#include <cstdlib>

#include "app/program_icon.h"
#include "app/t_list_package.h"
#include "app/windows.h"
#include "platform/files.h"
#include "platform/qt_desktop.h"

// No command line and no environment variable of the program's own is read.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("Gandrola");
  // The search path is the system's, where the Linux archivers live; not a setting of the program.
  const char* searchPath = std::getenv("PATH");
  gandrola::PosixFileSystem fileSystem(searchPath != nullptr ? searchPath : "");
  gandrola::QtDesktop desktop;
  gandrola::Windows windows(fileSystem, desktop);
  // Once the main window is up: its pictures are drawn then, not while the user waits for the window.
  QApplication::setWindowIcon(gandrola::ProgramIcon());
  desktop.SetDialogParent(&windows.ListPackage());
  return QApplication::exec();
}

#include <QApplication>
#include <QTimer>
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
  // In the event loop's first turn, after the main window's map request has gone out: drawing the
  // icon's pictures does not hold up the window.
  QTimer::singleShot(0, [] { QApplication::setWindowIcon(gandrola::ProgramIcon()); });
  desktop.SetDialogParent(&windows.ListPackage());
  return QApplication::exec();
}

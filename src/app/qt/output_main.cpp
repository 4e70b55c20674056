#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line_options.h"
#include "app/qt/program_icon.h"
#include "packing/qt/t_output_window.h"
#include "platform/output_window_arguments.h"
#include "platform/qt/after_first_paint.h"
#include "platform/qt/qt_desktop.h"

// gandrola-output TITLE DIRECTORY INPUT PROGRAM [ARGUMENT...]: runs the program in its output window;
// with an INPUT name, this process's standard input is that file, and it becomes the program's.
// --help and --version are answered before QApplication exists, without a display.
int main(int argc, char* argv[]) {
  using Kind = gandrola::CommandLineAction::Kind;
  const std::vector<std::string> words(argv + 1, argv + argc);
  const auto action = gandrola::ParseOutputCommandLine(words);
  if (action.kind == Kind::Help) return gandrola::PrintForExit(gandrola::OutputHelpText());
  if (action.kind == Kind::Version)
    return gandrola::PrintForExit(gandrola::VersionText(std::string(gandrola::kOutputWindowProgram)));
  const auto request = gandrola::ParseOutputWindowArguments(words);
  if (!request) {
    std::fprintf(stderr, "%s: missing arguments\n%s", std::string(gandrola::kOutputWindowProgram).c_str(),
                 gandrola::OutputUsageText().c_str());
    return 2;
  }
  // What Gandrola had open is none of this window's business, and a pipe held open here would
  // keep a reader of Gandrola's output waiting for its end.
  close_range(3, ~0U, 0);
  // Gandrola's end, or the end of the terminal it was started from, must not end the archiver.
  setsid();
  // Qt would take arguments such as "-style" for itself; they are the archiver's.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  // Told apart from Gandrola itself by the desktop and by assistive technology.
  QApplication::setApplicationName("Gandrola Output");
  gandrola::QtDesktop desktop;
  // The starter opened the program's standard input as this process's own.
  gandrola::TOutputWindow window(*request, desktop, request->standardInput.empty() ? -1 : STDIN_FILENO);
  desktop.SetDialogParent(&window);
  // Reading the icon's picture and drawing it at the window manager's sizes does not hold up the
  // window's first paint.
  gandrola::RunAfterFirstPaint(window, [] { QApplication::setWindowIcon(gandrola::ProgramIcon()); });
  window.show();
  return QApplication::exec();
}

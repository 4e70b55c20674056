/*
 * Parses the arguments of two programs, gandrola and its output-window companion, into a
 * CommandLineAction, and builds the texts both print for usage errors, --help and --version.
 * Parsing only inspects the words, so it can run before any window exists. The caller prints the
 * chosen text through PrintForExit and uses its result as the exit status.
 */
#include "app/command_line_options.h"

#include <cstdio>
#include <cstdlib>

#include "app/program_version.h"
#include "platform/output_window_arguments.h"
#include "state/pack_state.h"

namespace gandrola {

namespace {

using Kind = CommandLineAction::Kind;

// Only these exact spellings count; combined or abbreviated forms fall through to the
// unknown-option case.
bool IsHelp(const std::string& word) { return word == "--help" || word == "-h"; }

}  // namespace

CommandLineAction ParseCommandLine(const std::vector<std::string>& words) {
  CommandLineAction action;
  bool optionsEnded = false;
  for (const std::string& word : words) {
    // Plain words, a lone "-" and every word after "--" are files, kept in order: {"a", "--",
    // "-b"} gives the files a and -b.
    if (optionsEnded || word == "-" || !word.starts_with('-')) {
      action.files.push_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (IsHelp(word)) {
      // Help, version and unknown options return at once and drop the files gathered so far, so
      // the first such word decides: {"x", "--version", "--help"} yields Version.
      return {Kind::Help, {}, {}};
    } else if (word == "--version") {
      return {Kind::Version, {}, {}};
    } else {
      return {Kind::UsageError, {}, "unrecognized option '" + word + "'"};
    }
  }
  return action;
}

// The companion's first word is otherwise a window title, which gandrola never starts with "--".
CommandLineAction ParseOutputCommandLine(const std::vector<std::string>& words) {
  // Only the first word is checked and -h is not accepted, so a later "--help" stays an argument
  // of the program run in the window.
  if (!words.empty() && words.front() == "--help") return {Kind::Help, {}, {}};
  if (!words.empty() && words.front() == "--version") return {Kind::Version, {}, {}};
  // Kind::Start with no files: the caller goes on to read the window's own arguments.
  return {};
}

std::string UsageText() {
  return "Usage: gandrola [OPTION]... [FILE]...\n"
         "Try 'gandrola --help' for more information.\n";
}

std::string HelpText() {
  return std::string(
             "Usage: gandrola [OPTION]... [FILE]...\n"
             "Collect files in a list and pack them with an archiver: ARJ, RAR or ZIP.\n"
             "\n"
             "Each FILE is added to the list as the file chooser adds a file: as its full\n"
             "path, with A to Z in lower case, unless the list holds it already. Names are\n"
             "taken relative to the current directory. Directories, hidden files and files\n"
             "that do not exist are passed over with one message. The files are added after\n"
             "the settings and the QuickList have been read.\n"
             "\n"
             "Options:\n"
             "  -h, --help     show this help and exit\n"
             "      --version  show the version and exit\n"
             "      --         take every later word as a FILE, even one that starts with \"-\"\n"
             "\n"
             "Gandrola works in the directory it is started from: it keeps its settings in\n"
             "\"") +
         std::string(kSettingsFileName) + "\" there, writes the archiver's list of files to \"" + kTempListName +
         "\"\n"
         "there, and looks for the archivers there (arj.exe, rar.exe, pkzip.exe, in any\n"
         "letter case) before it looks on the search path. Qt takes its own settings\n"
         "from its environment variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR and the\n"
         "like), not from the command line.\n";
}

std::string OutputUsageText() {
  const std::string program(kOutputWindowProgram);
  return "Usage: " + program + " TITLE DIRECTORY INPUT PROGRAM [ARGUMENT]...\nTry '" + program +
         " --help' for more information.\n";
}

std::string OutputHelpText() {
  return "Usage: " + std::string(kOutputWindowProgram) +
         " TITLE DIRECTORY INPUT PROGRAM [ARGUMENT]...\n"
         "Run PROGRAM with its ARGUMENTs in DIRECTORY and show what it says in a window\n"
         "titled TITLE (the program's name when TITLE is empty). With an INPUT name (a\n"
         "file in DIRECTORY), the window's own standard input is that file, opened by\n"
         "its starter, and it becomes PROGRAM's; an empty INPUT leaves PROGRAM reading\n"
         "its terminal.\n"
         "\n"
         "Gandrola starts this window for each pack run, with the archiver as PROGRAM.\n"
         "The program runs under a terminal of the window's own: a line typed into the\n"
         "window goes to it, and the window can stop it. The window stays open after\n"
         "the program has ended and tells how it ended.\n"
         "\n"
         "Options (only as the first word):\n"
         "      --help     show this help and exit\n"
         "      --version  show the version and exit\n";
}

// For example, VersionText("gandrola") gives the name, a space, ProgramVersion() and a newline.
std::string VersionText(const std::string& programName) {
  return programName + " " + std::string(ProgramVersion()) + "\n";
}

int PrintForExit(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  // The flush pushes the buffered text out, so a closed or full output shows up now. ferror also
  // catches a failure that fputs met earlier, since its return value is not checked.
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace gandrola

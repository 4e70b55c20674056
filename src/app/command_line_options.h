#pragma once

#include <string>
#include <vector>

namespace gandrola {

// What a command line asks of a program, decided before any window or display exists.
struct CommandLineAction {
  enum class Kind { Start, Help, Version, UsageError };

  Kind kind = Kind::Start;
  std::vector<std::string> files;  // Start: the files named, in their order
  std::string error;               // UsageError: one line, without the program's name

  bool operator==(const CommandLineAction&) const = default;
};

// gandrola's arguments (the words after the program's name): --help or -h, --version, and files.
// "--" makes every later word a file; any other word that starts with "-" and is more than "-" is
// an unknown option. The first option that decides wins.
CommandLineAction ParseCommandLine(const std::vector<std::string>& words);

// gandrola-output's arguments: --help or --version as the first word; any other words are left
// to the output window's own arguments (Kind::Start, files empty).
CommandLineAction ParseOutputCommandLine(const std::vector<std::string>& words);

// The texts the two programs print: the usage line with the pointer to --help (after an error,
// on standard error), the full help and the version line.
std::string UsageText();
std::string HelpText();
std::string OutputUsageText();
std::string OutputHelpText();
// "NAME VERSION", for --version.
std::string VersionText(const std::string& programName);

// Writes text to standard output; the program's exit status: success, or failure when the text
// could not be written (a closed or full standard output).
int PrintForExit(const std::string& text);

}  // namespace gandrola

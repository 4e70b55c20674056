/*
 * Tests the two command-line parsers, ParseCommandLine for gandrola and ParseOutputCommandLine for
 * gandrola-output. Each table row gives the words after the program name and the CommandLineAction
 * expected, compared whole as kind, files and message. A third test checks each program's help and
 * usage texts against the options its parser answers. It also checks the help's line lengths and
 * final line end.
 */
#include "app/command_line_options.h"

#include <gtest/gtest.h>

namespace gandrola {
namespace {

using Kind = CommandLineAction::Kind;

// name labels the row in SCOPED_TRACE; expected is compared with == against the parser's result.
struct Row {
  const char* name;
  std::vector<std::string> words;
  CommandLineAction expected;
};

// File words are kept as given, in order and with repeats. The first deciding option wins wherever
// it stands. An unknown option before "--" gives UsageError even if --help follows. After "--"
// every word, another "--" too, is a file, and a lone "-" is always a file.
TEST(CommandLine, GandrolaWordsGiveTheirAction) {
  const Row rows[] = {
      {"no words: start with nothing to add", {}, {Kind::Start, {}, {}}},
      {"files in their order, a relative, an absolute and an upper-case one",
       {"b.mod", "/tmp/A.MOD", "Sub/X.XM"},
       {Kind::Start, {"b.mod", "/tmp/A.MOD", "Sub/X.XM"}, {}}},
      {"a file named twice is named twice: the list's rule drops the second",
       {"a", "a"},
       {Kind::Start, {"a", "a"}, {}}},
      {"--help", {"--help"}, {Kind::Help, {}, {}}},
      {"-h", {"-h"}, {Kind::Help, {}, {}}},
      {"--version", {"--version"}, {Kind::Version, {}, {}}},
      {"an option after files still decides", {"a.mod", "--version"}, {Kind::Version, {}, {}}},
      {"the first deciding option wins", {"--version", "--help"}, {Kind::Version, {}, {}}},
      {"an unknown long option", {"--verbose"}, {Kind::UsageError, {}, "unrecognized option '--verbose'"}},
      {"an unknown short option", {"-x", "a.mod"}, {Kind::UsageError, {}, "unrecognized option '-x'"}},
      {"Qt's own options are not taken", {"-style", "fusion"}, {Kind::UsageError, {}, "unrecognized option '-style'"}},
      {"an option with a value is not the option",
       {"--help=all"},
       {Kind::UsageError, {}, "unrecognized option '--help=all'"}},
      {"an unknown option before --help", {"--bad", "--help"}, {Kind::UsageError, {}, "unrecognized option '--bad'"}},
      {"after -- every word is a file", {"--", "--help", "-x", "--"}, {Kind::Start, {"--help", "-x", "--"}, {}}},
      {"a lone - is a file's name", {"-"}, {Kind::Start, {"-"}, {}}},
      {"options are read up to --", {"a", "--", "-h"}, {Kind::Start, {"a", "-h"}, {}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.expected, ParseCommandLine(row.words));
  }
}

// Only the first word is looked at. --help or --version decide the action. Anything else, even an
// empty word or "-h", gives Start with no files.
TEST(CommandLine, OutputWindowAnswersOnlyItsFirstWord) {
  const Row rows[] = {
      {"--help", {"--help"}, {Kind::Help, {}, {}}},
      {"--version, whatever follows", {"--version", "x"}, {Kind::Version, {}, {}}},
      {"a run's words are left to the window", {"", "/tmp", "/usr/bin/arj", "a", "--help"}, {Kind::Start, {}, {}}},
      {"no words: left to the window, which finds them missing", {}, {Kind::Start, {}, {}}},
      {"a title that is no option", {"-h", "/tmp", "arj"}, {Kind::Start, {}, {}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.expected, ParseOutputCommandLine(row.words));
  }
}

// The help names every option the parser takes, and where the settings are.
TEST(CommandLine, HelpShowsEveryOptionTaken) {
  struct Program {
    const char* name;
    std::string help;
    std::string usage;
    CommandLineAction (*parse)(const std::vector<std::string>&);
  };
  const Program programs[] = {
      {"gandrola", HelpText(), UsageText(), ParseCommandLine},
      {"gandrola-output", OutputHelpText(), OutputUsageText(), ParseOutputCommandLine},
  };
  for (const Program& program : programs) {
    SCOPED_TRACE(program.name);
    // The help must begin with "Usage: " and the program name.
    EXPECT_EQ(0U, program.help.find("Usage: " + std::string(program.name) + " "));
    // The first line of the help and of the usage text must be equal.
    EXPECT_EQ(program.help.substr(0, program.help.find('\n')), program.usage.substr(0, program.usage.find('\n')));
    EXPECT_NE(std::string::npos, program.usage.find(std::string(program.name) + " --help"));
    for (const std::string option : {"-h", "--help", "--version"}) {
      // An option the parser answers with Start is not one it takes, so it need not be listed. For
      // example, "-h" for gandrola-output.
      if (program.parse({option}).kind == Kind::Start) continue;
      // An option counts as listed only when followed by a space or a comma, so "--help" alone
      // does not match "--helper".
      const bool listed =
          program.help.find(option + " ") != std::string::npos || program.help.find(option + ",") != std::string::npos;
      EXPECT_TRUE(listed) << option;
    }
    std::size_t start = 0;
    // Each line must be at most 79 characters. start ends just past the last "\n", so it equals
    // the size only if the text ends with one.
    for (std::size_t end; (end = program.help.find('\n', start)) != std::string::npos; start = end + 1) {
      EXPECT_LE(end - start, 79U) << program.help.substr(start, end - start);
    }
    EXPECT_EQ(program.help.size(), start) << "the help ends with a line end";
  }
  // The help names the settings file in quotes.
  EXPECT_NE(std::string::npos, HelpText().find("\"Gandrola.ini\""));
}

}  // namespace
}  // namespace gandrola

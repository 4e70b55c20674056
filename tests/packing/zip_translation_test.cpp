/*
 * Tests TranslateToZip on PKZIP parameter lines split by SplitArguments. One test checks the zip
 * words, standard input and empty refusal produced for accepted lines; the other checks the
 * refusal text for lines zip cannot carry out.
 */
#include "packing/zip_translation.h"

#include <gtest/gtest.h>

#include "packing/command_line.h"

namespace gandrola {
namespace {

TEST(TranslateToZip, MapsEachPkzipSwitchToItsCounterpart) {
  struct Row {
    const char* name;
    std::string line;  // a PKZIP parameter line
    std::vector<std::string> arguments;
    // The standard input defaults to the list file's name without its "@". A row with no list file
    // expects an empty string.
    std::string standardInput = "Tmp_tmp.tmp";
  };
  // Every accepted line ends in "-nw -MM", the archive and "-@". A level is appended as "-0",
  // "-1", "-3", "-6" or "-9", with "-6" when none is given. "-j" is added unless "-p" or "-P"
  // keeps directories. Excluded names and extra names follow "-@".
  const Row rows[] = {
      {"the default line: add, normal level, names without directories", " -a   songs.Zip @Tmp_tmp.tmp",
       {"-6", "-j", "-nw", "-MM", "songs.Zip", "-@"}},
      {"store", " -a  -e0  songs.Zip @Tmp_tmp.tmp", {"-0", "-j", "-nw", "-MM", "songs.Zip", "-@"}},
      {"super fast", " -a -es songs.Zip @Tmp_tmp.tmp", {"-1", "-j", "-nw", "-MM", "songs.Zip", "-@"}},
      {"fast", " -a  -ef  songs.Zip @Tmp_tmp.tmp", {"-3", "-j", "-nw", "-MM", "songs.Zip", "-@"}},
      {"normal named", " -a -en songs.Zip @Tmp_tmp.tmp", {"-6", "-j", "-nw", "-MM", "songs.Zip", "-@"}},
      {"maximum", " -a  -ex  songs.Zip @Tmp_tmp.tmp", {"-9", "-j", "-nw", "-MM", "songs.Zip", "-@"}},
      {"the last level counts", "-ex -e0 songs.Zip @l", {"-0", "-j", "-nw", "-MM", "songs.Zip", "-@"}, "l"},
      {"update, freshen, move, delete", "-u -f -m -d s.Zip @l",
       {"-u", "-f", "-m", "-d", "-6", "-j", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"-p keeps directories", "-a -p s.Zip @l", {"-6", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"-P keeps directories", "-a -P s.Zip @l", {"-6", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"recursing, with directories", "-a -r -P s.Zip @l", {"-r", "-6", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"switches joined in one word", "-rP s.Zip @l", {"-r", "-6", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"a level joined to other switches", "-rex s.Zip @l", {"-r", "-9", "-j", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"scramble alone: zip asks for the password", "-s s.Zip @l",
       {"-e", "-6", "-j", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"comments asked on the terminal, date of the newest entry", "-z -c -o s.Zip @l",
       {"-z", "-c", "-o", "-6", "-j", "-nw", "-MM", "s.Zip", "-@"}, "l"},
      {"names to leave out go last", "-x*.bak -xold.mod s.Zip @l",
       {"-6", "-j", "-nw", "-MM", "s.Zip", "-@", "-x", "*.bak", "-x", "old.mod"}, "l"},
      {"names to leave out from a file", "-x@skip.lst s.Zip @l",
       {"-6", "-j", "-nw", "-MM", "s.Zip", "-@", "-x@skip.lst"}, "l"},
      {"names on the line after the archive", "s.Zip a.mod @l b.mod",
       {"-6", "-j", "-nw", "-MM", "s.Zip", "-@", "a.mod", "b.mod"}, "l"},
      {"no list file", "s.Zip a.mod", {"-6", "-j", "-nw", "-MM", "s.Zip", "a.mod"}, ""},
      {"an archive name that reads as a switch to zip stays a name", "./-d.Zip @l",
       {"-6", "-j", "-nw", "-MM", "./-d.Zip", "-@"}, "l"},
      {"a quoted archive name with a blank", R"( -a   "my songs.Zip" @Tmp_tmp.tmp)",
       {"-6", "-j", "-nw", "-MM", "my songs.Zip", "-@"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Quoted words reach the translation already unquoted, as the "my songs.Zip" row shows.
    const ZipCommand command = TranslateToZip(SplitArguments(row.line));
    // An empty refusal means the line was accepted.
    EXPECT_EQ("", command.refusal);
    EXPECT_EQ(row.arguments, command.arguments);
    EXPECT_EQ(row.standardInput, command.standardInput);
  }
}

TEST(TranslateToZip, RefusesWhatZipCannotDoNamingIt) {
  const auto noCounterpart = [](const std::string& word) {
    return "Nothing packed: the ZIP switch \"" + word +
           "\" has no counterpart in Info-ZIP's zip, which packs ZIP archives on this machine. Remove it from the ZIP "
           "switches in Options or from the line.";
  };
  const std::string password =
      "Nothing packed: \"-s\" with a password in it would show the password to every user of this machine. Use "
      "\"-s\" alone: zip then asks for the password in the archiver's window.";
  // Covers an empty line, a line of blanks only, a list file before any archive and an empty
  // quoted archive name.
  const std::string noArchive = "Nothing packed: the ZIP line names no archive before its list file.";
  struct Row {
    const char* name;
    std::string line;
    std::string refusal;
  };
  // A switch joined to known ones is reported by its own letter: "-rk" names "-k".
  std::vector<Row> rows = {
      {"a password in the line", "-ssecret s.Zip @l", password},
      {"an unknown level", "-eq s.Zip @l", noCounterpart("-eq")},
      {"a level letter missing", "-e s.Zip @l", noCounterpart("-e")},
      {"an unknown switch joined to a known one", "-rk s.Zip @l", noCounterpart("-k")},
      {"a lone dash", "- s.Zip @l", noCounterpart("-")},
      {"nothing to leave out", "-x s.Zip @l", "Nothing packed: the ZIP switch \"-x\" names nothing to leave out."},
      {"no archive", " -a  ", noArchive},
      {"an empty line", "", noArchive},
      {"the list before any archive", "-a @Tmp_tmp.tmp", noArchive},
      {"an empty archive name", R"("" @l)", noArchive},
      {"two list files", "s.Zip @a @b",
       "Nothing packed: the ZIP line names two list files, \"@a\" and \"@b\"; Info-ZIP's zip reads one."},
  };
  // Each of these switches is given alone before a valid archive and list file. The expected
  // refusal names the switch exactly as written.
  for (const char* word : {"-b", "-i", "-j", "-J", "-k", "-l", "-q", "-t", "-T", "-v", "-w", "-W", "-$", "-&", "-A"}) {
    rows.push_back({word, std::string(word) + " s.Zip @l", noCounterpart(word)});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ZipCommand command = TranslateToZip(SplitArguments(row.line));
    EXPECT_EQ(row.refusal, command.refusal);
  }
}

}  // namespace
}  // namespace gandrola

/*
 * Tests the progress pieces of a pack run. ReportsOf picks an archiver's rules from the program
 * path, and ReportCounter uses them to count file reports and warnings in the output. ListedNames
 * and ArchivePath find the list file and the archive among a LaunchRequest's words. ReadOutcome
 * measures the archive's volumes and the listed files on disk, and SummaryText, ElapsedText,
 * WarningsText and ExitMeaningOf turn the results into text.
 */
#include "packing/pack_progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace gandrola {
namespace {

using testing::TempDir;

// Every output is fed whole, a byte at a time and in chunks of 7, so a report cut across reads
// must count the same as one read whole.
TEST(ReportCounter, CountsFileReportsAndWarningsInChunksCutAnywhere) {
  struct Row {
    const char* name;
    const char* program;
    std::string output;
    std::size_t files;
    std::size_t warnings;
  };
  // ARJ writes its percentages over themselves with backspaces, and the line still counts as a
  // single file.
  const std::string arjProgress = "Adding    big.mod        0%\b\b\b\b\b  10%\b\b\b\b\b 100%\b\b\b\b\b100.0%    \r\n";
  const Row rows[] = {
      {"ARJ's report lines, progress written over with backspaces", "/usr/bin/arj",
       "ARJ32 v 3.10\r\n\r\nCreating archive  : s.arj\r\nAdding    a.mod   100%\r\n" + arjProgress + "     2 file(s)\r\n",
       2, 0},
      {"a volume change, and the file continued in the next volume, are no files", "/pack/Arj.Exe",
       arjProgress + "Creating archive  : s.a01\r\nAdding    big.mod     starting at position 59215   100%\r\n", 1, 0},
      {"ARJ's warnings", "arj.exe", "Adding    a.mod 100%\r\nCan't find b.mod\r\nCan't find c.mod\r\n", 1, 2},
      {"a line rewritten after CR counts once", "/usr/bin/rar", "Adding    a.mod   10%\rAdding    a.mod  100%\n", 1,
       0},
      {"Info-ZIP's report lines and warnings, indented", "/usr/bin/zip",
       "  adding: a.mod (stored 0%)\n  adding: b.mod (deflated 61%)\n\tzip warning: name not matched: c.mod\n", 2, 1},
      {"a report without its line end is counted", "/usr/bin/zip", "  adding: a.mod (stored", 1, 0},
      {"the word elsewhere in a line is no report", "/usr/bin/zip", "updating: a.mod\nnot adding: b\n", 0, 0},
      {"bytes that are not UTF-8", "/usr/bin/arj", "Adding    caf\xE9.mod\r\n\xFF\xFE\n", 1, 0},
      {"a program of the user's: nothing counted", "/home/ann/mypacker", "Adding    a.mod\n", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const std::size_t chunk : {row.output.size(), std::size_t{1}, std::size_t{7}}) {
      ReportCounter counter(ReportsOf(row.program));
      for (std::size_t pos = 0; pos < row.output.size(); pos += chunk) counter.Feed(row.output.substr(pos, chunk));
      // The "\n" ends a last line that has no line end; the row "a report without its line end is
      // counted" relies on it.
      counter.Feed("\n");  // the run's end
      EXPECT_EQ(row.files, counter.Files()) << "chunks of " << chunk;
      EXPECT_EQ(row.warnings, counter.Warnings()) << "chunks of " << chunk;
    }
  }
}

TEST(PackProgress, FindsTheListAndTheArchiveInTheWords) {
  TempDir dir;
  dir.Write("Tmp_tmp.tmp", "/a/one.mod\n/a/two.mod\nthree.mod\n");
  struct Row {
    const char* name;
    LaunchRequest request;
    std::vector<std::string> listed;
    std::string archive;
  };
  const std::vector<std::string> three = {"/a/one.mod", "/a/two.mod", "three.mod"};
  // ARJ names the list after "!", RAR after "@", and zip reads it from its standard input, the
  // request's fifth field. A relative archive name is taken in the request's directory, while an
  // absolute one stays as given.
  const Row rows[] = {
      {"ARJ: the command, switches, the archive, the list after \"!\"",
       {"/usr/bin/arj", {"a", "-e", "-y", "-v1440", "songs.arj", "!Tmp_tmp.tmp"}, dir.Path(), ""},
       three,
       dir.File("songs.arj")},
      {"RAR: the list after \"@\"",
       {"/p/rar.exe", {"a", "-ep", "my songs.Rar", "@Tmp_tmp.tmp"}, dir.Path(), ""},
       three,
       dir.File("my songs.Rar")},
      {"zip: no command word, the list on the standard input, an absolute archive",
       {"/usr/bin/zip", {"-6", "-j", "-nw", "-MM", "/out/s.Zip", "-@"}, dir.Path(), "", "Tmp_tmp.tmp"},
       three,
       "/out/s.Zip"},
      {"no list named", {"/usr/bin/arj", {"a", "s.arj", "x.mod"}, dir.Path(), ""}, {}, dir.File("s.arj")},
      {"a list that is not there", {"/usr/bin/arj", {"a", "s.arj", "!gone.tmp"}, dir.Path(), ""}, {}, dir.File("s.arj")},
      {"an unknown program", {"/bin/packer", {"a", "s.arj", "!Tmp_tmp.tmp"}, dir.Path(), ""}, {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ArchiverReports* reports = ReportsOf(row.request.program);
    // A descriptor is opened only for a request that names a standard input; otherwise -1 is
    // passed.
    const int input = row.request.standardInput.empty() ? -1 : open(dir.File("Tmp_tmp.tmp").c_str(), O_RDONLY);
    EXPECT_EQ(row.listed, ListedNames(row.request, reports, input));
    if (input >= 0) {
      // ListedNames may read the list through the descriptor, but it must leave the offset at the
      // start for the archiver.
      EXPECT_EQ(0, lseek(input, 0, SEEK_CUR)) << "the archiver reads the list from its start";
      close(input);
    }
    EXPECT_EQ(row.archive, ArchivePath(row.request, reports));
  }
}

TEST(PackProgress, TheOutcomeCountsEveryVolumeAndTheListedFiles) {
  TempDir dir;
  dir.Write("songs.arj", std::string(1000, 'a'));
  dir.Write("songs.a01", std::string(1000, 'b'));
  dir.Write("songs.a02", std::string(48, 'c'));
  // Volumes stop at the first missing number, so songs.a04 is not counted: 3 volumes of 1000 +
  // 1000 + 48 = 2048 bytes.
  dir.Write("songs.a04", std::string(5000, 'd'));  // after a gap: another archive's
  dir.Write("one.mod", std::string(3000, 'x'));
  dir.Write("two.mod", std::string(1096, 'y'));
  // one.mod is given absolute and two.mod relative to the directory, together 3000 + 1096 = 4096
  // bytes; gone.mod adds nothing.
  const PackOutcome outcome = ReadOutcome(dir.File("songs.arj"), {dir.File("one.mod"), "two.mod", "gone.mod"}, dir.Path());
  EXPECT_TRUE(outcome.archiveFound);
  EXPECT_EQ(3u, outcome.volumes);
  EXPECT_EQ(2048u, outcome.archiveBytes);
  EXPECT_EQ(4096u, outcome.packedBytes);
  // 4096 bytes show as 4.0 KB and 2048 as 2.0 KB, which is 50%, and 65.2 seconds show as 1:05. The
  // file count is the one passed in.
  EXPECT_EQ("songs.arj (3 volumes): 3 files, 4.0 KB packed into 2.0 KB (50%) in 1:05.", SummaryText(outcome, 3, 65.2));
  EXPECT_EQ("No archive gone.Zip was made.", SummaryText(ReadOutcome(dir.File("gone.Zip"), {}, dir.Path()), 0, 1));

  // Below an hour the time shows as minutes and seconds, and from an hour on as hours, minutes and
  // seconds.
  const std::pair<double, const char*> times[] = {{0, "0:00"}, {7.4, "0:07"}, {723, "12:03"}, {3723, "1:02:03"}};
  for (const auto& [seconds, text] : times) EXPECT_EQ(text, ElapsedText(seconds));
  EXPECT_EQ("1 warning", WarningsText(1));
  EXPECT_EQ("3 warnings", WarningsText(3));
  // Only an exit status known to the archiver has a meaning; zip's 17 and any status of an unknown
  // program give an empty string.
  EXPECT_EQ("a listed file could not be found or read", ExitMeaningOf(ReportsOf("/usr/bin/zip"), 18));
  EXPECT_EQ("", ExitMeaningOf(ReportsOf("/usr/bin/zip"), 17));
  EXPECT_EQ("", ExitMeaningOf(ReportsOf("/bin/packer"), 1));
}

}  // namespace
}  // namespace gandrola

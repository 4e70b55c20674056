#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "state/archiver_reports.h"

namespace gandrola {

// The words of the archiver that program (a path) names; nullptr for a program whose words are not known.
const ArchiverReports* ReportsOf(std::string_view program);

// Counts the archiver's report lines as its output comes, in chunks cut anywhere: a line ends at LF only, so
// that a line rewritten after CR is counted once.
class ReportCounter {
 public:
  explicit ReportCounter(const ArchiverReports* reports) : reports_(reports) {}

  void Feed(std::string_view output);
  std::size_t Files() const { return files_; }
  std::size_t Warnings() const { return warnings_; }

 private:
  void TakeLinePiece(std::string_view piece);
  void Decide();

  const ArchiverReports* reports_;
  std::string line_;  // the current line from its first non-blank byte, as far as it is needed
  bool blanksSkipped_ = false;
  bool decided_ = false;
  bool fileReport_ = false;  // the current line reports a file; a continuation may yet undo it
  std::size_t files_ = 0;
  std::size_t warnings_ = 0;
};

// The list file a run hands its archiver, as names: the file a word with the archiver's list prefix names
// (relative to the run's directory), or the standard input (read from inputFd without moving its offset).
// Empty when the archiver is not known or no list can be read.
std::vector<std::string> ListedNames(const LaunchRequest& request, const ArchiverReports* reports, int inputFd);

// The archive the run's words name, relative to its directory unless absolute; empty when none or not known.
std::string ArchivePath(const LaunchRequest& request, const ArchiverReports* reports);

// What the run made, read from the disk after it ended.
struct PackOutcome {
  std::string archive;              // its path
  bool archiveFound = false;
  std::uintmax_t archiveBytes = 0;  // every volume: name.arj, name.a01, name.a02 ...
  std::size_t volumes = 0;
  std::uintmax_t packedBytes = 0;   // the listed files that are there
};
PackOutcome ReadOutcome(const std::string& archive, const std::vector<std::string>& listed,
                        const std::string& directory);

// "1 warning", "3 warnings".
std::string WarningsText(std::size_t count);
// The documented meaning of an exit status, or empty when none is known.
std::string_view ExitMeaningOf(const ArchiverReports* reports, int status);
// One line: the archive, how many files, the bytes packed and the archive's, the ratio and the time; or
// that the archive is missing.
std::string SummaryText(const PackOutcome& outcome, std::size_t files, double seconds);
// "0:07", "12:03", "1:02:03".
std::string ElapsedText(double seconds);

}  // namespace gandrola

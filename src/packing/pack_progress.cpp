/*
 * Reads an archiver run's progress and its result. ReportsOf picks the archiver's report words by
 * program name. ReportCounter counts file-report and warning lines as output arrives in chunks cut
 * anywhere. ListedNames and ArchivePath recover the list and the archive from the run's words, and
 * ReadOutcome measures what is on disk after the run. SummaryText, WarningsText and ElapsedText
 * turn these counts into text. The counter keeps only as much of each line as its decision needs,
 * so a long progress line costs bounded memory.
 */
#include "packing/pack_progress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/output_window_arguments.h"
#include "platform/text.h"

namespace gandrola {
namespace {

// The chunk in which a list on standard input is read.
constexpr std::size_t kListReadBytes = 64 * 1024;
// A continuation shows early in its line; what comes after is progress.
constexpr std::size_t kReportLineKept = 1024;

// Empty lines are dropped, and a last line without LF is kept; a CR before LF stays in the name.
// For "a\n\nb" the result is {"a", "b"}.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    if (end > start) lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// pread reads at an explicit offset, so the descriptor's own offset stays where it was and the
// archiver still reads its input from the start. A failed read discards what was read and gives
// nullopt.
std::optional<std::string> ReadWhole(int fd) {
  std::string bytes;
  std::string chunk(kListReadBytes, '\0');
  for (off_t offset = 0;;) {
    const ssize_t got = pread(fd, chunk.data(), chunk.size(), offset);
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(chunk, 0, static_cast<std::size_t>(got));
    offset += got;
  }
}

// found is false for a missing path and for anything that is not a regular file, such as a
// directory; the size is then 0.
std::uintmax_t SizeOf(const std::string& path, bool& found) {
  struct stat info {};
  found = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  return found ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

// "1.2 MB": bytes in the units a person reads.
std::string BytesText(std::uintmax_t bytes) {
  // Past TB the loop stops dividing, so 2^52 bytes shows as "4096.0 TB".
  static constexpr const char* kUnits[] = {"bytes", "KB", "MB", "GB", "TB"};
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  while (value >= 1024 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

}  // namespace

// Matching ignores the directory, ASCII case and a trailing ".exe": "/usr/bin/ARJ.EXE" is looked
// up as "arj".
const ArchiverReports* ReportsOf(std::string_view program) {
  std::string name(NamePart(program));
  for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  if (name.ends_with(".exe")) name.resize(name.size() - 4);
  const auto* found = std::ranges::find(kArchiverReports, name, &ArchiverReports::program);
  return found == std::end(kArchiverReports) ? nullptr : found;
}

void ReportCounter::Feed(std::string_view output) {
  // With no known report words nothing is counted and Files and Warnings stay 0.
  if (reports_ == nullptr) return;
  // Whole pieces between line ends: most of a line is progress that only the screen needs.
  while (!output.empty()) {
    const std::size_t lineEnd = output.find('\n');
    // The tail after the last LF stays in line_ and is continued by the next Feed.
    TakeLinePiece(output.substr(0, lineEnd));
    if (lineEnd == std::string_view::npos) return;
    // Deciding again at the line end handles a line shorter than the prefixes, and lets a
    // continuation in the kept part undo a file report.
    Decide();
    if (fileReport_) ++files_;
    line_.clear();
    blanksSkipped_ = decided_ = fileReport_ = false;
    output.remove_prefix(lineEnd + 1);
  }
}

// Leading spaces and tabs are skipped even across Feeds. Until the line is decided, up to the
// longer report prefix is kept. After that, up to kReportLineKept bytes are kept for a file report
// whose archiver has a continuation word, otherwise nothing. With an 8-byte prefix and a 100-byte
// piece: 8 are taken and Decide runs. A file report then takes the other 92.
void ReportCounter::TakeLinePiece(std::string_view piece) {
  if (!blanksSkipped_) {
    const std::size_t first = piece.find_first_not_of(" \t");
    if (first == std::string_view::npos) return;
    piece.remove_prefix(first);
    blanksSkipped_ = true;
  }
  const std::size_t needed = std::max(reports_->fileReport.size(), reports_->warning.size());
  while (!piece.empty()) {
    // A file report is kept until the line ends where a continuation may follow the name.
    const bool keepReport = fileReport_ && !reports_->continuation.empty();
    const std::size_t keep = !decided_ ? needed : keepReport ? kReportLineKept : 0;
    // A full line drops the rest of the piece.
    if (line_.size() >= keep) return;
    const std::size_t taken = std::min(piece.size(), keep - line_.size());
    line_.append(piece.substr(0, taken));
    piece.remove_prefix(taken);
    if (!decided_ && line_.size() >= needed) Decide();
  }
}

// Only the first call classifies the line, so a warning is counted once per line. Every call
// checks again for a continuation.
void ReportCounter::Decide() {
  if (!decided_) {
    decided_ = true;
    fileReport_ = line_.starts_with(reports_->fileReport);
    if (!reports_->warning.empty() && line_.starts_with(reports_->warning)) ++warnings_;
  }
  if (fileReport_ && !reports_->continuation.empty() && line_.find(reports_->continuation) != std::string::npos) {
    fileReport_ = false;
  }
}

// An empty listPrefix means the list comes on standard input, and a negative inputFd gives none.
// Otherwise the first word starting with the prefix names the file after it, in the run's
// directory; a word that is one byte long is passed over.
std::vector<std::string> ListedNames(const LaunchRequest& request, const ArchiverReports* reports, int inputFd) {
  if (reports == nullptr) return {};
  std::optional<std::string> bytes;
  if (reports->listPrefix.empty()) {
    if (inputFd >= 0) bytes = ReadWhole(inputFd);
  } else {
    const auto word = std::ranges::find_if(
        request.arguments, [&](const std::string& w) { return w.size() > 1 && w.starts_with(reports->listPrefix); });
    if (word == request.arguments.end()) return {};
    std::ifstream file(InDirectory(request.directory, word->substr(reports->listPrefix.size())), std::ios::binary);
    if (file) bytes.emplace(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

// The archive is the first word after the command word that is not empty, not an option starting
// with '-' and not a list word. For "a -r songs.arj !list" with the command word first, it is
// songs.arj in the run's directory.
std::string ArchivePath(const LaunchRequest& request, const ArchiverReports* reports) {
  if (reports == nullptr) return {};
  bool commandSkipped = !reports->commandWordFirst;
  for (const std::string& word : request.arguments) {
    if (!commandSkipped) {
      commandSkipped = true;
      continue;
    }
    if (word.empty() || word.starts_with('-')) continue;
    if (!reports->listPrefix.empty() && word.starts_with(reports->listPrefix)) continue;
    return InDirectory(request.directory, word);
  }
  return {};
}

PackOutcome ReadOutcome(const std::string& archive, const std::vector<std::string>& listed,
                        const std::string& directory) {
  PackOutcome outcome;
  outcome.archive = archive;
  // Listed files that are missing add 0 to packedBytes.
  outcome.archiveBytes = SizeOf(archive, outcome.archiveFound);
  if (outcome.archiveFound) {
    outcome.volumes = 1;
    // Further volumes share the name and have the extension's first letter and two digits: songs.a01, songs.a02.
    const std::size_t dot = archive.rfind('.');
    // Only an extension in the last path component is used: for "/x.d/songs" no volumes are looked
    // for.
    if (dot != std::string::npos && dot + 1 < archive.size() && archive.find('/', dot) == std::string::npos) {
      // Counting stops at the first missing number, so songs.a01 and songs.a03 without songs.a02
      // count two volumes.
      for (int number = 1; number < 100; ++number) {
        char suffix[4];
        std::snprintf(suffix, sizeof suffix, "%c%02d", archive[dot + 1], number);
        bool found = false;
        outcome.archiveBytes += SizeOf(archive.substr(0, dot + 1) + suffix, found);
        if (!found) break;
        ++outcome.volumes;
      }
    }
  }
  for (const std::string& name : listed) {
    bool found = false;
    outcome.packedBytes += SizeOf(InDirectory(directory, name), found);
  }
  return outcome;
}

std::string WarningsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " warning" : " warnings");
}

std::string_view ExitMeaningOf(const ArchiverReports* reports, int status) {
  if (reports == nullptr) return {};
  const auto found = std::ranges::find(reports->exits, status, &ExitMeaning::status);
  return found == reports->exits.end() ? std::string_view() : found->meaning;
}

std::string ElapsedText(double seconds) {
  // Rounds to the nearest second, and negatives show as 0:00. 3723.4 gives "1:02:03", and 59.6
  // gives "1:00".
  const long total = std::max(0L, static_cast<long>(seconds + 0.5));
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  }
  return text;
}

std::string SummaryText(const PackOutcome& outcome, std::size_t files, double seconds) {
  const std::string name(NamePart(outcome.archive));
  if (!outcome.archiveFound) return "No archive " + name + " was made.";
  std::string text = name;
  if (outcome.volumes > 1) text += " (" + std::to_string(outcome.volumes) + " volumes)";
  text += ": " + std::to_string(files) + (files == 1 ? " file, " : " files, ") + BytesText(outcome.packedBytes) +
          " packed into " + BytesText(outcome.archiveBytes);
  // The ratio is the archive's size as a share of the packed bytes: 1048576 packed into 524288
  // shows "(50%)". It is left out when nothing was packed, so there is no division by zero.
  if (outcome.packedBytes > 0) {
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, " (%.0f%%)",
                  100.0 * static_cast<double>(outcome.archiveBytes) / static_cast<double>(outcome.packedBytes));
    text += ratio;
  }
  return text + " in " + ElapsedText(seconds) + ".";
}

}  // namespace gandrola

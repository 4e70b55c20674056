/*
 * TextLineReader pulls a file through one 64 KiB buffer. Available refills the buffer when pos_
 * reaches end_, asking keepReading_ first, and ReadLine scans from pos_ for CR, LF or Ctrl-Z. The
 * first ReadLine skips a byte-order mark. A line stopped by its limit sets restOfLineUnread_, so
 * the next call passes over the rest of it first. A Ctrl-Z sets markSeen_; after that, only
 * CountLinesAfterEndMark reads on. SplitTextLines runs the reader over a MemoryFile.
 */
#include "platform/text_lines.h"

#include <algorithm>

#include "platform/text.h"

namespace gandrola {
namespace {

// How much of a file is read at a time.
constexpr std::size_t kReadPiece = std::size_t{1} << 16;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  return bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
}

TextLineReader::TextLineReader(InputFile& file) : file_(file), buffer_(kReadPiece, '\0') {}

bool TextLineReader::Available() {
  if (pos_ < end_) return true;
  if (ended_ || stopped_) return false;
  // Asked only when the buffer is used up, so bytesRead_ always counts whole pieces.
  if (keepReading_ && !keepReading_(bytesRead_)) {
    stopped_ = true;
    return false;
  }
  pos_ = 0;
  end_ = file_.Read(buffer_.data(), buffer_.size());
  bytesRead_ += end_;
  // A read of 0 bytes is taken as the end of the file; ended_ then blocks further reads.
  ended_ = end_ == 0;
  return !ended_;
}

void TextLineReader::SkipByteOrderMark() {
  // A read may hand out fewer bytes than asked for: gather enough to tell.
  while (end_ < kByteOrderMark.size() && !ended_) {
    // Appends after the bytes already held, with pos_ still 0, so the mark test sees the file's
    // first bytes.
    const std::size_t got = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
    bytesRead_ += got;
    ended_ = got == 0;
    end_ += got;
  }
  if (std::string_view(buffer_.data(), end_).starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
}

bool TextLineReader::ReadLine(std::string& line, std::size_t limit) {
  if (!started_) {
    started_ = true;
    SkipByteOrderMark();
  }
  if (restOfLineUnread_) {
    restOfLineUnread_ = false;
    // The whole-line call reads through the rest of the cut line to its line end; the text it
    // gathers is cleared below.
    ReadLine(line);
  }
  line.clear();
  cut_ = false;
  if (markSeen_ || stopped_) return false;
  // CutText looks at most this far into a line: what lies beyond cannot change the cut.
  constexpr std::size_t kKept = kShortTextBytes + 4;
  auto endsLine = [](char c) { return c == '\r' || c == '\n' || c == '\x1A'; };
  bool any = false;      // whether this line has begun: a Ctrl-Z before anything ends the file, not a line
  std::size_t seen = 0;  // bytes of the line looked at
  while (Available()) {
    const char* const data = buffer_.data();
    // Example: limit 4 and "abcdef\n". The scan takes "abcd", so seen is 4, and the next byte 'e'
    // is no line end; the line comes back cut, and the next call passes over "ef\n".
    if (seen == limit && !endsLine(data[pos_])) {
      restOfLineUnread_ = true;
      break;
    }
    // Bounding by limit - seen keeps seen from passing limit; kWholeLine sets no bound.
    const std::size_t scanEnd = pos_ + std::min(end_ - pos_, limit - seen);
    std::size_t stop = pos_;
    while (stop < scanEnd && !endsLine(data[stop])) ++stop;
    if (stop > pos_) {
      any = true;
      // Bytes past kKept are counted in seen but not stored.
      if (line.size() < kKept) line.append(data + pos_, std::min(stop - pos_, kKept - line.size()));
      seen += stop - pos_;
    }
    pos_ = stop;
    // When the piece runs out mid-line, the loop refills the buffer and goes on with the same
    // line.
    if (pos_ == end_ || !endsLine(data[pos_])) continue;
    if (data[pos_] == '\x1A') {
      markSeen_ = true;
      ++pos_;
      break;
    }
    const bool cr = data[pos_] == '\r';
    ++pos_;
    // Available may load the next piece and reset pos_ to 0, so a CR at the end of one piece still
    // pairs with an LF at the start of the next.
    if (cr && Available() && buffer_[pos_] == '\n') ++pos_;
    // An empty line, just a line end, still counts as a line.
    any = true;
    break;
  }
  cut_ = restOfLineUnread_ || line.size() > kShortTextBytes;
  if (line.size() > kShortTextBytes) line = CutText(line);
  return any;
}

std::size_t TextLineReader::CountLinesAfterEndMark() {
  if (!markSeen_) return 0;
  std::size_t lines = 0;
  bool inLine = false;
  while (Available()) {
    const char c = buffer_[pos_++];
    const bool lineEnd = c == '\r' || c == '\n';
    // Counts the starts of runs without CR or LF. Example: "\r\nx\r\n\ny" gives 2.
    if (!lineEnd && !inLine) ++lines;
    inLine = !lineEnd;
  }
  return lines;
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  MemoryFile file(bytes);
  TextLineReader reader(file);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines, std::string_view lineEnd) {
  std::size_t size = 0;
  // The exact size, so out is allocated once.
  for (const auto& line : lines) size += line.size() + lineEnd.size();
  std::string out;
  out.reserve(size);
  for (const auto& line : lines) {
    out += line;
    out += lineEnd;
  }
  return out;
}

}  // namespace gandrola

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"

namespace gandrola {

// The bytes of a text file after the UTF-8 byte-order mark that some editors put at its start.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// Reads a text file line by line, holding one piece of it at a time: a byte-order mark at its start is
// skipped; a line ends at CR (an LF right after it belongs to the line end) or at a lone LF; a Ctrl-Z ends
// the file; of a longer line only the first 255 bytes are taken (CutText); a last line without line end is
// still read.
class TextLineReader {
 public:
  explicit TextLineReader(InputFile& file);

  // The next line into line; false, with line empty, when the file holds no further line. No more
  // than limit bytes of the line are looked at: a longer one comes back as its first limit bytes (a
  // test of a header need not read through a file without line ends), and the next ReadLine passes
  // over the rest of it first.
  bool ReadLine(std::string& line, std::size_t limit = kWholeLine);
  // Whether the line last read was longer than 255 bytes or than its limit, and so was cut.
  bool LineWasCut() const { return cut_; }
  // Once a Ctrl-Z has ended the file: how many lines holding anything follow it, read to the file's end.
  // 0 when no Ctrl-Z ended it.
  std::size_t CountLinesAfterEndMark();

  // Asked before every further piece of the file is read, with how many bytes were read so far; once
  // it answers false, reading stops there: no further line is read, and Stopped() tells.
  void AskBeforeEachPiece(std::function<bool(std::uint64_t bytesRead)> keepReading) {
    keepReading_ = std::move(keepReading);
  }
  // Whether reading stopped because keepReading said so: the line last read may be incomplete.
  bool Stopped() const { return stopped_; }

  static constexpr std::size_t kWholeLine = static_cast<std::size_t>(-1);

 private:
  // Whether an unread byte is in the buffer, reading the next piece when it is used up.
  bool Available();
  void SkipByteOrderMark();

  InputFile& file_;
  std::function<bool(std::uint64_t)> keepReading_;
  std::uint64_t bytesRead_ = 0;
  std::string buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool started_ = false;
  bool ended_ = false;
  bool markSeen_ = false;  // a Ctrl-Z ended the file: no further line is read
  bool stopped_ = false;
  bool cut_ = false;
  bool restOfLineUnread_ = false;
};

// The lines of a text file's bytes, by the rules of TextLineReader.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// The lines joined, each followed by lineEnd, the last included.
std::string JoinTextLines(const std::vector<std::string>& lines, std::string_view lineEnd);

// The line end of the program's own text files.
inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace gandrola

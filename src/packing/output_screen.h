#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace gandrola {

// The size of the terminal a program runs in, in characters and lines; longer lines wrap as a
// terminal wraps them.
inline constexpr std::size_t kScreenColumns = 80;
inline constexpr std::size_t kScreenRows = 24;
// Lines of output kept; older ones are dropped, so a long output costs bounded memory.
inline constexpr std::size_t kScrollBackLines = 10000;

// What changed on a screen since the last update was taken.
struct ScreenUpdate {
  // Lines that ended since then, the first being the line then in progress; at most the
  // scroll-back, the newest.
  std::vector<std::string> endedLines;
  // The line in progress now, whole.
  std::string currentLine;
};

// A program's output as a terminal shows it, kept as UTF-8 lines: carriage return, backspace, tab
// and erase in line work on the line in progress, line feed ends it, other control bytes and
// escape sequences are taken in without showing, and bytes that are not UTF-8 show as U+FFFD.
// A character or an escape sequence split across two Feeds is joined.
class OutputScreen {
 public:
  explicit OutputScreen(std::size_t scrollBackLines = kScrollBackLines, std::size_t columns = kScreenColumns);

  void Feed(std::string_view bytes);
  // The output has ended: a character left incomplete shows as U+FFFD.
  void Finish();

  // The kept lines and then the line in progress, joined by LF.
  std::string Text() const;
  const std::deque<std::string>& EndedLines() const { return ended_; }
  // The bytes the ended lines hold: what the scroll-back costs.
  std::size_t EndedBytes() const { return endedBytes_; }

  // Whether anything changed since the last TakeUpdate.
  bool Changed() const { return changed_; }
  ScreenUpdate TakeUpdate();

 private:
  enum class State { Ground, Escape, EscapeIntermediate, Csi, ControlString, ControlStringEscape };

  void FeedByte(unsigned char byte);
  void Execute(unsigned char control);
  void DecodeUtf8(unsigned char byte);
  void FinishCsi(unsigned char final);
  void Put(char32_t character);
  void EndLine();
  std::string CurrentLineText() const;

  std::size_t scrollBackLines_;
  std::size_t columns_;
  std::deque<std::string> ended_;
  std::size_t endedBytes_ = 0;
  std::size_t endedSinceUpdate_ = 0;
  bool changed_ = false;

  std::u32string line_;  // one character per column
  std::size_t column_ = 0;

  State state_ = State::Ground;
  std::string csiParameters_;
  char32_t codePoint_ = 0;
  int continuationBytesLeft_ = 0;
  unsigned char lowestNext_ = 0x80;  // the range the next continuation byte must fall in
  unsigned char highestNext_ = 0xBF;
};

}  // namespace gandrola

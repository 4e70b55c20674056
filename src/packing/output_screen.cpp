/*
 * Turns a program's raw terminal output into lines of text. Bytes go through a state machine that
 * decodes UTF-8, acts on CR, LF, backspace and tab, and swallows escape sequences and control
 * strings, acting only on a few one-parameter CSI sequences that move within or erase the current
 * line. Characters overwrite line_ at column_; ending a line encodes it back to UTF-8 into ended_,
 * which keeps at most scrollBackLines_ lines. TakeUpdate hands over the lines ended since its last
 * call plus the current line and clears changed_. Finish flushes an unfinished character at the
 * program's end.
 */
#include "packing/output_screen.h"

#include <algorithm>

#include "platform/text.h"

namespace gandrola {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr unsigned char kEscape = 0x1B;
constexpr std::size_t kTabWidth = 8;
// Longer parameter texts belong to no sequence this screen acts on.
constexpr std::size_t kMaxCsiParameters = 16;

bool IsC0(unsigned char byte) { return byte < 0x20; }
// Cancel and Substitute abandon a sequence, as on a terminal.
bool CancelsSequence(unsigned char byte) { return byte == 0x18 || byte == 0x1A; }

}  // namespace

OutputScreen::OutputScreen(std::size_t scrollBackLines, std::size_t columns)
    : scrollBackLines_(scrollBackLines), columns_(std::max<std::size_t>(columns, 1)) {}

void OutputScreen::Feed(std::string_view bytes) {
  for (const char byte : bytes) FeedByte(static_cast<unsigned char>(byte));
}

void OutputScreen::Finish() {
  if (continuationBytesLeft_ > 0) {
    continuationBytesLeft_ = 0;
    Put(kReplacement);
  }
  state_ = State::Ground;
}

void OutputScreen::FeedByte(unsigned char byte) {
  switch (state_) {
    case State::Ground:
      // Once a lead byte has begun a character, every byte goes to the decoder, even an ASCII one;
      // that one then ends the character with a replacement and is fed again.
      if (byte >= 0x80 || continuationBytesLeft_ > 0) {
        DecodeUtf8(byte);
      } else if (byte == kEscape) {
        state_ = State::Escape;
      } else if (IsC0(byte) || byte == 0x7F) {
        Execute(byte);
      } else {
        Put(byte);
      }
      return;
    case State::Escape:
    case State::EscapeIntermediate:
    case State::Csi:
      if (byte == kEscape) {
        state_ = State::Escape;
      } else if (CancelsSequence(byte)) {
        state_ = State::Ground;
      } else if (IsC0(byte)) {
        Execute(byte);  // a terminal acts on controls inside a sequence
      } else if (byte == 0x7F) {
        return;
      } else if (byte >= 0x80) {
        // The sequence ends, and the byte is fed again in Ground, where it starts a UTF-8
        // character.
        state_ = State::Ground;
        FeedByte(byte);
      } else if (state_ == State::Escape) {
        if (byte == '[') {
          csiParameters_.clear();
          state_ = State::Csi;
        } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
          state_ = State::ControlString;
        } else {
          // A byte below 0x30 is an intermediate, which waits for a final byte of 0x30 or more;
          // any other byte ends the two-byte escape itself.
          state_ = byte < 0x30 ? State::EscapeIntermediate : State::Ground;
        }
      } else if (state_ == State::EscapeIntermediate) {
        if (byte >= 0x30) state_ = State::Ground;
      } else if (byte >= 0x40) {
        state_ = State::Ground;
        FinishCsi(byte);
      } else if (csiParameters_.size() <= kMaxCsiParameters) {
        csiParameters_ += static_cast<char>(byte);
      }
      return;
    case State::ControlString:
      // A title or a device string: nothing of it is shown.
      if (byte == 0x07 || CancelsSequence(byte)) state_ = State::Ground;
      // ESC may begin the terminator ESC backslash.
      if (byte == kEscape) state_ = State::ControlStringEscape;
      return;
    case State::ControlStringEscape:
      if (byte == '\\') {
        state_ = State::Ground;
      } else {
        // Any other byte after ESC is taken as the second byte of a new escape.
        state_ = State::Escape;
        FeedByte(byte);
      }
      return;
  }
}

void OutputScreen::Execute(unsigned char control) {
  switch (control) {
    case '\r':
      column_ = 0;
      changed_ = true;
      break;
    case '\n':
    case '\v':
    case '\f':
      // The terminal's own translation makes every line feed of a program a CR LF.
      EndLine();
      break;
    case '\b':
      // column_ can equal columns_ after the last column was written. With 80 columns it is
      // clamped to 79 first, and backspace then gives 78.
      column_ = std::min(column_, columns_ - 1);
      if (column_ > 0) --column_;
      changed_ = true;
      break;
    case '\t':
      // The next multiple of 8, never past the last column: with 80 columns, 77 goes to 79 and 79
      // stays at 79.
      column_ = std::min((column_ / kTabWidth + 1) * kTabWidth, columns_ - 1);
      changed_ = true;
      break;
    default: break;  // the bell and the other controls show nothing
  }
}

void OutputScreen::DecodeUtf8(unsigned char byte) {
  if (continuationBytesLeft_ > 0) {
    // Only the first continuation byte after E0, ED, F0 or F4 has a narrowed range; later ones
    // accept 80 to BF again.
    if (byte >= lowestNext_ && byte <= highestNext_) {
      codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
      lowestNext_ = 0x80;
      highestNext_ = 0xBF;
      if (--continuationBytesLeft_ == 0) Put(codePoint_);
      return;
    }
    // The bytes so far were the start of no character; this byte may begin one.
    continuationBytesLeft_ = 0;
    Put(kReplacement);
    FeedByte(byte);
    return;
  }
  lowestNext_ = 0x80;
  highestNext_ = 0xBF;
  if (byte >= 0xC2 && byte <= 0xDF) {
    continuationBytesLeft_ = 1;
    codePoint_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    continuationBytesLeft_ = 2;
    codePoint_ = byte & 0x0F;
    if (byte == 0xE0) lowestNext_ = 0xA0;   // no overlong forms
    if (byte == 0xED) highestNext_ = 0x9F;  // no surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    continuationBytesLeft_ = 3;
    codePoint_ = byte & 0x07;
    if (byte == 0xF0) lowestNext_ = 0x90;
    if (byte == 0xF4) highestNext_ = 0x8F;  // nothing beyond U+10FFFF
  } else {
    Put(kReplacement);
  }
}

void OutputScreen::FinishCsi(unsigned char final) {
  // Private and multi-parameter sequences (colours, modes) change nothing in a text.
  if (csiParameters_.size() > kMaxCsiParameters ||
      !std::all_of(csiParameters_.begin(), csiParameters_.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return;
  }
  const std::size_t given = csiParameters_.empty() ? 0 : std::stoul(csiParameters_);
  // A missing or zero parameter counts as 0 for K and as 1 for the moves, so ESC [ G and ESC [ 1 G
  // both go to column 0.
  const std::size_t count = std::max<std::size_t>(given, 1);
  const std::size_t lastColumn = columns_ - 1;
  switch (final) {
    case 'K':  // erase in line
      if (given == 0) {
        line_.resize(std::min(line_.size(), column_));
      } else if (given == 1) {
        std::fill_n(line_.begin(), std::min(line_.size(), column_ + 1), U' ');
      } else if (given == 2) {
        line_.clear();
      }
      break;
    case 'C': column_ = std::min(column_ + count, lastColumn); break;
    // The column is clamped to the last one, then reduced without going below 0: from column 3,
    // ESC [ 5 D gives 0.
    case 'D': column_ = std::min(column_, lastColumn) - std::min(std::min(column_, lastColumn), count); break;
    case 'G': column_ = std::min(count - 1, lastColumn); break;
    default: return;  // cursor moves to other lines and the like have no place in a list of lines
  }
  changed_ = true;
}

void OutputScreen::Put(char32_t character) {
  // A character written past the last column wraps: the full line ends first, so a line never
  // holds more than columns_ characters.
  if (column_ >= columns_) EndLine();
  if (column_ < line_.size()) {
    line_[column_] = character;
  } else {
    // A gap left by a cursor move past the line's end is filled with blanks.
    line_.resize(column_, U' ');
    line_.push_back(character);
  }
  ++column_;
  changed_ = true;
}

void OutputScreen::EndLine() {
  std::string text = CurrentLineText();
  endedBytes_ += text.size();
  ended_.push_back(std::move(text));
  // Only the newest scrollBackLines_ lines are kept, and endedBytes_ follows their encoded size.
  if (ended_.size() > scrollBackLines_) {
    endedBytes_ -= ended_.front().size();
    ended_.pop_front();
  }
  ++endedSinceUpdate_;
  line_.clear();
  column_ = 0;
  changed_ = true;
}

std::string OutputScreen::CurrentLineText() const {
  std::string text;
  text.reserve(line_.size());
  for (const char32_t c : line_) AppendUtf8(text, c);
  return text;
}

std::string OutputScreen::Text() const {
  std::string text;
  for (const std::string& line : ended_) {
    text += line;
    text += '\n';
  }
  return text + CurrentLineText();
}

ScreenUpdate OutputScreen::TakeUpdate() {
  ScreenUpdate update;
  // Lines that fell out of scroll-back since the last update cannot be sent, so the count is
  // capped at what ended_ still holds.
  const std::size_t count = std::min(endedSinceUpdate_, ended_.size());
  update.endedLines.assign(ended_.end() - static_cast<std::ptrdiff_t>(count), ended_.end());
  update.currentLine = CurrentLineText();
  endedSinceUpdate_ = 0;
  changed_ = false;
  return update;
}

}  // namespace gandrola

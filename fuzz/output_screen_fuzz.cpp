// The archiver output renderer: whatever a program writes, the screen holds valid UTF-8 without
// control bytes, lines no wider than the screen, a bounded scroll-back, and the same text however
// the output was split into reads.
#include "fuzz_input.h"
#include "packing/output_screen.h"
#include "platform/text.h"

using namespace gandrola;

namespace {

std::size_t Characters(std::string_view line) {
  std::size_t count = 0;
  for (const char c : line) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::size_t chunk = 1 + input.Byte() % 16;
  const std::string output = input.Rest();

  OutputScreen whole(8, kScreenColumns);
  whole.Feed(output);
  whole.Finish();
  OutputScreen pieces(8, kScreenColumns);
  for (std::size_t at = 0; at < output.size(); at += chunk) pieces.Feed(std::string_view(output).substr(at, chunk));
  pieces.Finish();

  const std::string text = whole.Text();
  if (pieces.Text() != text) fuzz::Broken("the text does not depend on how the output was split");
  if (!IsValidUtf8(text)) fuzz::Broken("the screen holds valid UTF-8");
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') fuzz::Broken("no control byte but LF shows");
    if (c == 0x7F) fuzz::Broken("DEL never shows");
  }
  if (whole.EndedLines().size() > 8) fuzz::Broken("the scroll-back is bounded");
  for (const std::string& line : whole.EndedLines()) {
    if (Characters(line) > kScreenColumns) fuzz::Broken("a line is longer than the screen is wide");
  }
  return 0;
}

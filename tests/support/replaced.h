#pragma once

#include <stdexcept>
#include <string>

namespace gandrola::testing {

// text with its first from replaced by to; a from that text lacks is a fault of the test.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no " + from);
  return text.replace(at, from.size(), to);
}

}  // namespace gandrola::testing

/*
 * Grows the arena's single byte buffer as texts are appended, and gives it back whole on Clear.
 */
#include "packlist/text_arena.h"

namespace gandrola {

void TextArena::Reserve(std::size_t more) {
  const std::size_t needed = bytes_.size() + more;
  // Example: capacity 100 needing 110 reserves 125, but never more than kMaxBytes unless needed.
  if (needed > bytes_.capacity()) bytes_.reserve(std::max(needed, std::min(kMaxBytes, GrownCapacity(bytes_.capacity(), needed))));
}

std::uint32_t TextArena::Append(std::string_view text) {
  Reserve(text.size());
  const auto offset = static_cast<std::uint32_t>(bytes_.size());
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return offset;
}

void TextArena::Clear() {
  bytes_ = {};
  garbage_ = 0;
}

}  // namespace gandrola

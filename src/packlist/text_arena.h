#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace gandrola {

// The capacity a buffer of capacity grows to for needed elements: by a quarter at least, so that a
// run of small additions moves each element a bounded number of times without leaving up to half
// the buffer unused, as doubling would.
inline std::size_t GrownCapacity(std::size_t capacity, std::size_t needed) {
  return needed <= capacity ? capacity : std::max(needed, capacity + capacity / 4);
}

// Many short texts back to back in one buffer, each named by a 32-bit offset: a text costs its
// bytes, not a heap block and a string object of its own. Removed texts stay as garbage until
// their owner compacts the buffer.
class TextArena {
 public:
  // Offsets and lengths both fit in 31 bits, leaving the owner a bit beside each length.
  static constexpr std::size_t kMaxBytes = INT32_MAX;

  std::size_t Size() const { return bytes_.size(); }
  std::size_t Garbage() const { return garbage_; }
  // Removed texts worth a quarter of the live ones: a compaction then costs no more, per removed
  // byte, than a constant, and the buffer never holds much more than its live texts.
  bool WantsCompaction() const { return garbage_ > 0 && garbage_ * 4 >= bytes_.size() - garbage_; }

  std::string_view View(std::uint32_t offset, std::uint32_t length) const {
    return {bytes_.data() + offset, length};
  }
  // Makes room for more bytes, so that the texts of a batch are appended without a move.
  void Reserve(std::size_t more);
  // The caller has checked that the text fits below kMaxBytes.
  std::uint32_t Append(std::string_view text);
  void Release(std::size_t length) { garbage_ += length; }
  // Copies the texts still named by entries (each with offset and length), in their order, into
  // a buffer of exactly their size, and points the entries there.
  template <typename Entry>
  void Compact(std::vector<Entry>& entries);
  // Gives the buffer back.
  void Clear();

 private:
  std::vector<char> bytes_;
  std::size_t garbage_ = 0;
};

template <typename Entry>
void TextArena::Compact(std::vector<Entry>& entries) {
  std::vector<char> live;
  live.reserve(bytes_.size() - garbage_);
  for (Entry& entry : entries) {
    const std::string_view text = View(entry.offset, entry.length);
    entry.offset = static_cast<std::uint32_t>(live.size());
    live.insert(live.end(), text.begin(), text.end());
  }
  bytes_ = std::move(live);
  garbage_ = 0;
}

}  // namespace gandrola

#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input_file.h"

namespace gandrola::testing {

// A file that hands out its bytes in pieces of the sizes given, in turn, as a pipe or a slow disk
// may; with no sizes, as much as is asked for.
class PiecewiseFile : public InputFile {
 public:
  PiecewiseFile(std::string_view bytes, std::vector<std::size_t> sizes)
      : rest_(bytes), size_(bytes.size()), sizes_(std::move(sizes)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t piece = sizes_.empty() ? size : std::max<std::size_t>(1, sizes_[next_++ % sizes_.size()]);
    const std::size_t got = rest_.copy(buffer, std::min(size, piece));
    rest_.remove_prefix(got);
    return got;
  }
  std::uint64_t Size() const override { return size_; }

 private:
  std::string_view rest_;
  std::uint64_t size_;
  std::vector<std::size_t> sizes_;
  std::size_t next_ = 0;
};

}  // namespace gandrola::testing

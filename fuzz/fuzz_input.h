#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gandrola::fuzz {

// Takes the fuzzer's bytes apart: small numbers and texts, each text up to a zero byte.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return rest_.empty(); }
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  bool Flag() { return (Byte() & 1) != 0; }
  // The bytes up to the next zero byte (which is taken too), or all that is left.
  std::string Text() {
    const auto end = rest_.find('\0');
    std::string text(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return text;
  }
  std::string Rest() {
    std::string text(rest_);
    rest_ = {};
    return text;
  }

 private:
  std::string_view rest_;
};

// Stops the run with a message naming the broken property; the fuzzer keeps the input.
[[noreturn]] void Broken(const char* property);

}  // namespace gandrola::fuzz

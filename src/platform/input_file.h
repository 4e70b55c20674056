#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gandrola {

// A file open for reading. Failures are IoError exceptions.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to size bytes into buffer: how many were read, 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // How many bytes the file held when it was opened: what a reading's progress is measured against.
  virtual std::uint64_t Size() const = 0;
};

// Bytes in memory read as a file: bytes held elsewhere, or its own.
class MemoryFile : public InputFile {
 public:
  explicit MemoryFile(std::string_view bytes) : rest_(bytes), size_(bytes.size()) {}
  explicit MemoryFile(std::string&& bytes) : own_(std::move(bytes)), rest_(own_), size_(own_.size()) {}
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t got = rest_.copy(buffer, size);
    rest_.remove_prefix(got);
    return got;
  }
  std::uint64_t Size() const override { return size_; }

 private:
  std::string own_;
  std::string_view rest_;
  std::uint64_t size_;
};

}  // namespace gandrola

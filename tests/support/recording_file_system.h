#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

namespace gandrola::testing {

// The real file system, recording every write and refusing writes, or failing reads, on demand.
class RecordingFileSystem : public PosixFileSystem {
 public:
  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    auto file = PosixFileSystem::OpenForReading(path);
    if (failReadsWithErrno == 0 && readPieceBytes == 0) return file;
    return std::make_unique<FailingFile>(std::move(file), failReadsWithErrno == 0 ? kNever : bytesBeforeReadFails,
                                         failReadsWithErrno, readPieceBytes == 0 ? kNever : readPieceBytes);
  }
  void ReplaceFile(const std::string& path, std::string_view bytes) override {
    Check(path);
    PosixFileSystem::ReplaceFile(path, bytes);
  }
  void ReplaceTemporaryFile(const std::string& path, std::string_view bytes) override {
    Check(path);
    PosixFileSystem::ReplaceTemporaryFile(path, bytes);
  }

  int refuseWritesWithCode = 0;          // an I/O error code, or 0 to let writes through
  std::size_t writesBeforeRefusing = 0;  // how many writes go through before the refusals begin
  std::vector<std::string> writes;       // every write asked for, refused ones included
  int failReadsWithErrno = 0;            // the system's error number for failing reads, or 0
  std::size_t bytesBeforeReadFails = 0;  // how many bytes of a file are read before the failure
  std::size_t readPieceBytes = 0;        // the most one read hands out, as a slow disk may; 0: as asked

 private:
  static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

  // A file read piece by piece whose reads fail, as a bad disk's do, once bytesLeft bytes were read.
  class FailingFile : public InputFile {
   public:
    FailingFile(std::unique_ptr<InputFile> file, std::size_t bytesLeft, int errnoValue, std::size_t piece)
        : file_(std::move(file)), bytesLeft_(bytesLeft), errno_(errnoValue), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      if (bytesLeft_ == 0) throw IoError::FromErrno(errno_, IoOperation::Other);
      const std::size_t got = file_->Read(buffer, std::min({size, bytesLeft_, piece_}));
      if (bytesLeft_ != kNever) bytesLeft_ -= got;
      return got;
    }
    std::uint64_t Size() const override { return file_->Size(); }

   private:
    std::unique_ptr<InputFile> file_;
    std::size_t bytesLeft_;
    int errno_;
    std::size_t piece_;
  };

  void Check(const std::string& path) {
    writes.push_back(path);
    if (refuseWritesWithCode != 0 && writes.size() > writesBeforeRefusing) throw IoError(refuseWritesWithCode);
  }
};

}  // namespace gandrola::testing

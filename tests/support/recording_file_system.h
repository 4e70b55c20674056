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
    if (failReadsWithErrno == 0) return file;
    return std::make_unique<FailingFile>(std::move(file), bytesBeforeReadFails, failReadsWithErrno);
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

 private:
  // A file whose reads fail, as a bad disk's do, once bytesLeft bytes were read.
  class FailingFile : public InputFile {
   public:
    FailingFile(std::unique_ptr<InputFile> file, std::size_t bytesLeft, int errnoValue)
        : file_(std::move(file)), bytesLeft_(bytesLeft), errno_(errnoValue) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      if (bytesLeft_ == 0) throw IoError::FromErrno(errno_, IoOperation::Other);
      const std::size_t got = file_->Read(buffer, std::min(size, bytesLeft_));
      bytesLeft_ -= got;
      return got;
    }

   private:
    std::unique_ptr<InputFile> file_;
    std::size_t bytesLeft_;
    int errno_;
  };

  void Check(const std::string& path) {
    writes.push_back(path);
    if (refuseWritesWithCode != 0 && writes.size() > writesBeforeRefusing) throw IoError(refuseWritesWithCode);
  }
};

}  // namespace gandrola::testing

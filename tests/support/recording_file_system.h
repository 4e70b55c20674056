#pragma once

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"

namespace gandrola::testing {

// The real file system, recording every write and refusing writes on demand.
class RecordingFileSystem : public PosixFileSystem {
 public:
  void ReplaceFile(const std::string& path, std::string_view bytes) override {
    Check(path);
    PosixFileSystem::ReplaceFile(path, bytes);
  }
  void WriteFile(const std::string& path, std::string_view bytes) override {
    Check(path);
    PosixFileSystem::WriteFile(path, bytes);
  }

  int refuseWritesWithCode = 0;          // an I/O error code, or 0 to let writes through
  std::size_t writesBeforeRefusing = 0;  // how many writes go through before the refusals begin
  std::vector<std::string> writes;       // every write asked for, refused ones included

 private:
  void Check(const std::string& path) {
    writes.push_back(path);
    if (refuseWritesWithCode != 0 && writes.size() > writesBeforeRefusing) throw IoError(refuseWritesWithCode);
  }
};

}  // namespace gandrola::testing

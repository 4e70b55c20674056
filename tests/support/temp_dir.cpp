/*
 * TempDir makes a unique directory under the system temp path, moves raw bytes in and out of files
 * there, and removes it whole when destroyed. CurrentDirectoryScope switches the working directory
 * and restores it.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gandrola::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gandrola-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern then holds the created directory's path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(File(name), std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

CurrentDirectoryScope::CurrentDirectoryScope(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

CurrentDirectoryScope::~CurrentDirectoryScope() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace gandrola::testing

#pragma once

#include <stdexcept>
#include <string>

namespace gandrola {

// The failures a command can end with. The command wrapper shows what() in the standard
// error box; nothing else catches them.
class GandrolaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class IoOperation { OpenFile, ChangeDirectory, Other };

// An input/output error with the program's error code (2 "File not found", 101 "Disk full" ...).
class IoError : public GandrolaError {
 public:
  explicit IoError(int code);
  // The error for a failed system call; an errno with no code of its own reads "I/O error <errno>".
  static IoError FromErrno(int errnoValue, IoOperation operation);
  int Code() const { return code_; }

 private:
  IoError(int code, const std::string& text);
  int code_;
};

// The settings file refused a write: "Unable to write to <path>".
class SettingsWriteError : public GandrolaError {
 public:
  explicit SettingsWriteError(const std::string& path);
};

// The package list takes no further entry: "Unable to insert a line".
class ListFullError : public GandrolaError {
 public:
  ListFullError();
};

// The text of an input/output error code.
std::string IoErrorText(int code);

}  // namespace gandrola

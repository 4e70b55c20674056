/*
 * Maps errno values to the program's own error codes and those codes to their texts, and builds
 * the error objects a command ends with.
 */
#include "platform/errors.h"

#include <cerrno>

namespace gandrola {

namespace {

// The program's own code for an errno, or 0 where it has none.
int CodeOfErrno(int errnoValue, IoOperation operation) {
  switch (errnoValue) {
    // A missing name reads as an invalid filename (3) when changing directory, elsewhere as file
    // not found (2).
    case ENOENT: return operation == IoOperation::ChangeDirectory ? 3 : 2;
    // Outside a directory change ENOTDIR has no code of its own, so FromErrno falls back to the
    // errno.
    case ENOTDIR: return operation == IoOperation::ChangeDirectory ? 3 : 0;
    case ENAMETOOLONG:
    case EINVAL: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default: return 0;
  }
}

}  // namespace

IoError::IoError(int code) : IoError(code, IoErrorText(code)) {}

IoError::IoError(int code, const std::string& text) : GandrolaError(text), code_(code) {}

IoError IoError::FromErrno(int errnoValue, IoOperation operation) {
  const int code = CodeOfErrno(errnoValue, operation);
  // Example: ENOSPC gives code 101, "Disk full"; an unmapped errno keeps its own number as the
  // code and as the text.
  if (code != 0) return IoError(code);
  return IoError(errnoValue, "I/O error " + std::to_string(errnoValue));
}

SettingsWriteError::SettingsWriteError(const std::string& path) : GandrolaError("Unable to write to " + path) {}

ListFullError::ListFullError() : GandrolaError("Unable to insert a line") {}

std::string IoErrorText(int code) {
  switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 15: return "Invalid drive";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    // Codes with no text of their own read as "I/O error <code>".
    default: return "I/O error " + std::to_string(code);
  }
}

}  // namespace gandrola

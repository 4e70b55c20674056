/*
 * Checks how IoError::FromErrno turns an errno value, together with the operation that failed,
 * into the program's message texts, and that IoErrorText gives the text for a bare code.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace gandrola {
namespace {

TEST(IoErrors, ErrnoMapsToTheProgramsCodes) {
  struct Row {
    int errnoValue;
    IoOperation operation;
    std::string text;
  };
  // The same errno can give different texts by operation: ENOENT is "File not found" when opening
  // but "Invalid filename" when changing directory. ENOTDIR is "Invalid filename" only for
  // ChangeDirectory and otherwise falls back to the numbered "I/O error" text.
  const Row rows[] = {
      {ENOENT, IoOperation::OpenFile, "File not found"},
      {ENOENT, IoOperation::ChangeDirectory, "Invalid filename"},
      {ENOTDIR, IoOperation::ChangeDirectory, "Invalid filename"},
      {ENAMETOOLONG, IoOperation::OpenFile, "Invalid filename"},
      {EMFILE, IoOperation::OpenFile, "Too many open files"},
      {EACCES, IoOperation::OpenFile, "File access denied"},
      {EISDIR, IoOperation::OpenFile, "File access denied"},
      {EROFS, IoOperation::Other, "File access denied"},
      {ENOSPC, IoOperation::Other, "Disk full"},
      {EDQUOT, IoOperation::Other, "Disk full"},
      {EIO, IoOperation::Other, "I/O error 5"},
      {ENOTDIR, IoOperation::OpenFile, "I/O error 20"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(row.text, IoError::FromErrno(row.errnoValue, row.operation).what());
  }
  // These codes are given directly and come from no errno value.
  EXPECT_EQ("Read beyond end of file", IoErrorText(100));
  EXPECT_EQ("Invalid numeric input", IoErrorText(106));
  EXPECT_EQ("Invalid drive", IoErrorText(15));
}

}  // namespace
}  // namespace gandrola

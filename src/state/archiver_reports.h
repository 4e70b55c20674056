#pragma once

#include <span>
#include <string_view>

namespace gandrola {

// What an archiver's exit status means, as its documentation gives it.
struct ExitMeaning {
  int status;
  std::string_view meaning;
};

// How an archiver speaks on its terminal and on its command line: what the output window reads
// to follow a pack run. Only archivers whose words are known are here; for any other program the
// window counts nothing and guesses nothing.
struct ArchiverReports {
  std::string_view program;       // its file name, lower-cased, without ".exe"
  std::string_view fileReport;    // a line starting with this (after blanks) reports one file packed
  std::string_view continuation;  // ...unless it holds this: a file continued in the next volume
  std::string_view warning;       // a line starting with this (after blanks) is a warning; empty: none known
  bool commandWordFirst;          // the first word is a command; the archive is the next word not a switch
  std::string_view listPrefix;    // a word naming the list file; empty: the list is the standard input
  std::span<const ExitMeaning> exits;
};

inline constexpr ExitMeaning kArjExits[] = {
    {0, "success"},
    {1, "warning: a file was not found or could not be read"},
    {2, "fatal error"},
    {3, "CRC error"},
    {4, "security envelope error"},
    {5, "disk full or write error"},
    {6, "cannot open the archive or a file"},
    {7, "bad parameters"},
    {8, "not enough memory"},
    {9, "not an ARJ archive"},
    {11, "stopped by the user"},
    {12, "too many chapters"},
};
inline constexpr ExitMeaning kRarExits[] = {
    {0, "success"},
    {1, "warning: non-fatal errors"},
    {2, "fatal error"},
    {3, "checksum error"},
    {4, "the archive is locked"},
    {5, "write error"},
    {6, "cannot open a file"},
    {7, "bad command line option"},
    {8, "not enough memory"},
    {9, "cannot create a file"},
    {10, "no files matching the names given"},
    {11, "wrong password"},
    {255, "stopped by the user"},
};
inline constexpr ExitMeaning kZipExits[] = {
    {0, "success"},
    {2, "unexpected end of the zip file"},
    {3, "error in the zip file's format"},
    {4, "not enough memory"},
    {5, "severe error in the zip file's format"},
    {6, "an entry too large"},
    {7, "invalid comment"},
    {8, "testing the archive failed"},
    {9, "stopped by the user"},
    {10, "error with a temporary file"},
    {11, "read or seek error"},
    {12, "nothing to do"},
    {13, "missing or empty zip file"},
    {14, "error writing a file"},
    {15, "cannot create a file"},
    {16, "bad command line parameters"},
    {18, "a listed file could not be found or read"},
};

inline constexpr ArchiverReports kArchiverReports[] = {
    {"arj", "Adding ", "starting at position", "Can't find ", true, "!", kArjExits},
    {"rar", "Adding ", "", "", true, "@", kRarExits},
    // Info-ZIP's zip reads its list as its standard input.
    {"zip", "adding: ", "", "zip warning:", false, "", kZipExits},
};

}  // namespace gandrola

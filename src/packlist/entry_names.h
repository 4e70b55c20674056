#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gandrola {

// The end-of-file mark of a list file: a reader stops at it.
inline constexpr char kEndOfFileMark = '\x1A';

// Why a file cannot become an entry: its path would be cut (and a cut path names another file), it is not UTF-8
// text (it could not be shown or stored as it is), it holds a line break (the archiver's list file would read two
// names) or a Ctrl-Z (a saved list would end there).
enum class EntryRefusal { TooLong, NotText, LineBreak, EndOfFileMark };
inline constexpr std::size_t kEntryRefusalCount = 4;

// Why name cannot be an entry whatever its length, nullopt when it can. Every way in which names enter the list
// (the chooser, a drop, a paste, the command line) asks this.
std::optional<EntryRefusal> RefusalOfName(std::string_view name);

// The message that count names were not added for reason, naming the first of them.
std::string RefusalMessage(EntryRefusal reason, std::size_t count, const std::string& first);

}  // namespace gandrola

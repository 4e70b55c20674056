/*
 * Decides whether a file name may become a list entry, and words the error message for refused
 * names, one message per reason.
 */
#include "packlist/entry_names.h"

#include <array>

#include "platform/text.h"

namespace gandrola {

// The checks run in this order and the first that fails gives the reason, so a name that is not
// UTF-8 and also holds a line break is reported as NotText. TooLong is never returned here.
std::optional<EntryRefusal> RefusalOfName(std::string_view name) {
  if (!IsValidUtf8(name)) return EntryRefusal::NotText;
  if (name.find_first_of("\r\n") != std::string_view::npos) return EntryRefusal::LineBreak;
  if (name.find(kEndOfFileMark) != std::string_view::npos) return EntryRefusal::EndOfFileMark;
  return std::nullopt;
}

std::string RefusalMessage(EntryRefusal reason, std::size_t count, const std::string& first) {
  struct Reason {
    std::string one;   // of one name, before it
    std::string many;  // of several, before the first of them
  };
  const std::string limit = LongerThanShortText();
  // The table is indexed by the enum's value, so its rows follow EntryRefusal's order: TooLong,
  // NotText, LineBreak, EndOfFileMark.
  const std::array<Reason, kEntryRefusalCount> reasons = {{
      {"the path is " + limit, "their paths are " + limit},
      {"the name is not UTF-8 text and could not be kept as it is",
       "their names are not UTF-8 text and could not be kept as they are"},
      {"the name holds a line break, which would make two names of it for the archiver",
       "their names hold line breaks, which would make two names of each for the archiver"},
      {"the name holds an end-of-file mark (Ctrl-Z), at which a saved list would end",
       "their names hold end-of-file marks (Ctrl-Z), at which a saved list would end"},
  }};
  const Reason& said = reasons[static_cast<std::size_t>(reason)];
  // With count 3 and LineBreak, the message reads "3 files not added to the list, their names hold
  // line breaks, … The first:", then the first name on its own line.
  return count == 1 ? "Not added to the list, " + said.one + ":\n" + first
                    : std::to_string(count) + " files not added to the list, " + said.many + ". The first:\n" + first;
}

}  // namespace gandrola

#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "packlist/package_list.h"
#include "state/pack_state.h"

namespace gandrola {

class Desktop;
class FileSystem;

// What a pack run reads and whom it asks. packName is Edit2's text, read when the line is composed.
struct PackRequest {
  const PackState& state;
  const PackageList& list;
  const std::string& packName;
  FileSystem& fs;
  Desktop& desktop;
};

// One pack run for one format, unless TempListRefusal refuses the list (its message is shown, nothing
// else happens): StartDir made current, the temporary list written, the parameter
// line composed and, with EditComLine, offered for editing, its words translated for Info-ZIP's zip
// (a line that cannot be is refused with a message), the archiver started in its output window in
// StartDir. A failure to change directory or to write the list is an IoError and starts
// nothing; a window that cannot be started is a GandrolaError.
void PackWithArj(const PackRequest& pack);
void PackWithRar(const PackRequest& pack);
void PackWithZip(const PackRequest& pack);

// Why the archiver cannot be handed the list: an entry it would read as another name or as several
// (a line break, or a wildcard where the archiver expands them), said with the first such entry;
// nullopt when every entry is safe.
std::optional<std::string> TempListRefusal(const PackageList& list, bool wildcards);

// Writes TempListName in the current directory as a new file renamed over that exact name (an archiver
// still reading the old one keeps it): one line per entry in list order, each the
// entry's on-disk spelling (the entry itself when it names nothing) ended by LF.
void WriteTempList(const PackState& state, const PackageList& list, FileSystem& fs);

// Offers line in the "Edit Command Line" prompt: OK takes the field as it is, an empty text
// included; Cancel keeps line. The default cursor while the prompt is up, the hourglass after.
void EditCommandLine(std::string& line, std::size_t maxLength, Desktop& desktop);

}  // namespace gandrola

#include "packing/external_open.h"

#include "platform/desktop.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace gandrola {

void OpenFirstSelected(const PackState& state, const PackageList& list, FileSystem& fs, Desktop& desktop) {
  std::size_t index = 0;
  while (index < list.Count() && !list.IsSelected(index)) ++index;
  if (index == list.Count()) throw GandrolaError("List index out of bounds");
  const std::string entry(list.Text(index));
  // The shell was given StartDir as the directory to open in.
  const std::string path = entry.starts_with('/') ? entry : state.StartDir + "/" + entry;
  // The desktop may hand a missing file to a helper and call that success.
  const auto onDisk = fs.Resolve(path);
  if (!onDisk || !desktop.OpenDocument(*onDisk)) {
    desktop.ShowMessage(MessageKind::Error, "Error Finding/Executing Application for specified file...");
  }
}

}  // namespace gandrola

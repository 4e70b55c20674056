// Start-up's reading of the settings: on any content it fills every field, leaves no "error" behind
// where it repairs, and what it wrote needs no repair at the next start.
#include "fuzz_input.h"
#include "support/memory_file_system.h"
#include "settings/read_settings.h"

using namespace gandrola;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::MemoryFileSystem fs;
  fs.files["/Gandrola.ini"] = fuzz::FuzzInput(data, size).Rest();

  PackState state;
  state.StartDir = "";
  if (ReadSettings(state, fs, [](Format) {})) fuzz::Broken("writes in memory are never refused");
  for (const Format format : kAllFormats) {
    if (state.BasicArgs[IndexOf(format)] == "error" || state.Compression[IndexOf(format)] == "error" ||
        state.Switches[IndexOf(format)] == "error") {
      fuzz::Broken("every per-format text is repaired");
    }
  }
  if (state.CurrentFormat == "error" || state.CommentFileName == "error") fuzz::Broken("format and comment repaired");
  // What the repairs wrote reads back: a second run finds nothing to repair.
  const std::string written = fs.files["/Gandrola.ini"];
  PackState again;
  static_cast<void>(ReadSettings(again, fs, [](Format) {}));
  if (fs.files["/Gandrola.ini"] != written) fuzz::Broken("a second start writes nothing");
  return 0;
}

// The settings file: reading any content never fails and gives at most 255 bytes; a write is
// refused, or reads back as written and leaves every other value as it was.
#include "fuzz_input.h"
#include "support/memory_file_system.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "settings/ini_file.h"

using namespace gandrola;

namespace {

// A default that no stored value can be: it holds a control byte.
constexpr std::string_view kAbsent =
    "\x01"
    "absent";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string section = input.Text();
  const std::string key = input.Text();
  const std::string value = input.Text();
  const std::string otherSection = input.Text();
  const std::string otherKey = input.Text();
  testing::MemoryFileSystem fs;
  fs.files["/Gandrola.ini"] = input.Rest();

  TIniFile ini(fs, "/Gandrola.ini");
  if (ini.ReadText(section, key, "").size() > 255) fuzz::Broken("a value read holds at most 255 bytes");
  static_cast<void>(ini.ReadFlag(section, key, true));

  const std::string before = fs.files["/Gandrola.ini"];
  const std::string otherBefore = ini.ReadText(otherSection, otherKey, kAbsent);
  try {
    ini.WriteText(section, key, value);
    if (ini.ReadText(section, key, kAbsent) != CutText(value)) fuzz::Broken("a value reads back as written");
    const bool same = EqualIgnoringCase(section, otherSection) && EqualIgnoringCase(key, otherKey);
    if (!same && ini.ReadText(otherSection, otherKey, kAbsent) != otherBefore) {
      fuzz::Broken("a write leaves every other value as it was");
    }
  } catch (const SettingsWriteError&) {
    if (fs.files["/Gandrola.ini"] != before) fuzz::Broken("a refused write leaves the file as it was");
  }

  return 0;
}

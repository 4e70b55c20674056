#include "listfiles/list_file.h"

#include "packlist/package_list.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "platform/text.h"

namespace gandrola {
namespace {

// The first maxChars characters of text, counted as the window's text field counts them: a
// character beyond the Basic Multilingual Plane counts twice.
std::string_view FirstChars(std::string_view text, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    chars += byte >= 0xF0 ? 2 : 1;
    if (chars > maxChars) return text.substr(0, i);
  }
  return text;
}

}  // namespace

std::string ListFileBytes(std::string_view header, const PackageList& list) {
  std::size_t size = header.size() + kCrLf.size();
  for (std::size_t i = 0; i < list.Count(); ++i) size += list.Text(i).size() + kCrLf.size();
  std::string bytes;
  bytes.reserve(size);
  bytes.append(header).append(kCrLf);
  for (std::size_t i = 0; i < list.Count(); ++i) bytes.append(list.Text(i)).append(kCrLf);
  return bytes;
}

std::string PackNameOf(std::string_view path) {
  const std::string_view name = NamePart(path);
  return std::string(FirstChars(name.substr(0, name.find('.')), kPackNameLength));
}

}  // namespace gandrola

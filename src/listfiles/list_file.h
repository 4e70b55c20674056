#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gandrola {

class PackageList;

// The list-file dialogs' filter text, default extension and initial directory (relative to the
// current directory).
inline constexpr std::string_view kListFileFilter = "Gandrola-list (*.gdl)|*.gdl|All Files (*.*)|*.*";
inline constexpr std::string_view kListFileExtension = "gdl";
inline constexpr std::string_view kListFileDirectory = "lists";

// The pack-name field holds this many characters.
inline constexpr std::size_t kPackNameLength = 8;

// The bytes of a list file: the header line, then every entry in list order, each line followed by
// CR LF, the last included.
std::string ListFileBytes(std::string_view header, const PackageList& list);

// The pack name a list file gives: the name part of its path (after the last "/", "\" or ":") up to
// its first ".", of which the field keeps the first kPackNameLength characters.
std::string PackNameOf(std::string_view path);

}  // namespace gandrola

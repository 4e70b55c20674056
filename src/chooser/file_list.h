#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gandrola {

class FileSystem;

// The names the chooser's file list shows for directory: its ordinary files whose name matches
// any of patterns ("*" and "?" wildcards, without regard to letter case), ordered as a person
// reads them: without regard to case, runs of digits by their value.
std::vector<std::string> ListChooserFiles(FileSystem& fs, const std::string& directory,
                                          const std::vector<std::string>& patterns);

// The names the chooser's directory list shows inside directory: its directories (links followed)
// whose name does not start with ".", in the chooser's order.
std::vector<std::string> ListChooserDirectories(FileSystem& fs, const std::string& directory);

// Whether name comes before other in the chooser's order.
bool ComesBefore(std::string_view name, std::string_view other);

// Whether path is directory or lies below it.
bool IsWithin(std::string_view path, std::string_view directory);

// The volumes the drive box offers for the mount points given: "/" first, then the others in byte
// order, each once.
std::vector<std::string> OrderVolumes(std::vector<std::string> mountPoints);

// The index of the volume that holds path: the deepest of volumes within which path lies ("/" at 0).
std::size_t VolumeIndexOf(std::string_view path, const std::vector<std::string>& volumes);

}  // namespace gandrola

/*
 * Answers many Resolve and IsOrdinaryFile questions with few file system calls. Each parent
 * directory's on-disk path is cached on its first use. A name is first tried as spelled with one
 * call, and only at the first miss is the directory listed into a NameIndex, which matches exactly
 * or without regard to case. IsOrdinaryFile also lists the directory's ordinary files once and
 * checks the matched on-disk name against them.
 */
#include "platform/path_lookup.h"

namespace gandrola {

NameIndex::NameIndex(std::vector<std::string> names) {
  exact_.reserve(names.size());
  byFoldedName_.reserve(names.size());
  for (std::string& name : names) {
    // A duplicate name keeps the first copy; the view points into the set's node, which rehashing
    // leaves in place.
    const std::string_view kept = *exact_.insert(std::move(name)).first;
    auto [place, added] = byFoldedName_.try_emplace(FoldCase(kept), kept);
    // Names that fold alike keep the least in byte order: of "Readme" and "README", "README" wins,
    // since 'E' sorts before 'e'.
    if (!added && kept < place->second) place->second = kept;
  }
}

std::optional<std::string> NameIndex::Find(std::string_view name) const {
  if (const auto exact = exact_.find(name); exact != exact_.end()) return *exact;
  const auto found = byFoldedName_.find(FoldCase(name));
  if (found == byFoldedName_.end()) return std::nullopt;
  return std::string(found->second);
}

PathLookup::Directory* PathLookup::DirectoryOf(std::string_view path) {
  const auto slash = path.rfind('/');
  // With no directory part, "name", "/name" and "dir/" all give nullptr.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size()) return nullptr;
  const std::string_view directory = path.substr(0, slash);
  auto found = directories_.find(directory);
  if (found == directories_.end()) {
    const std::string key(directory);
    // A missing directory is stored as nullopt, so later paths below it fail without asking the
    // file system again.
    found = directories_.emplace(key, Directory{fs_.Resolve(key), {}, {}}).first;
  }
  return &found->second;
}

std::optional<std::string> PathLookup::Resolve(const std::string& path) {
  Directory* directory = DirectoryOf(path);
  if (directory == nullptr) return fs_.Resolve(path);
  // Below a directory that is not there, nothing is.
  if (!directory->path) return std::nullopt;
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  if (!directory->names) {
    std::string exact = *directory->path + "/" + std::string(name);
    if (fs_.Exists(exact)) return exact;
    // From here on, every name in this directory is answered from the listing.
    directory->names.emplace(fs_.DirectoryNames(*directory->path));
  }
  const auto match = directory->names->Find(name);
  if (!match) return std::nullopt;
  return *directory->path + "/" + *match;
}

bool PathLookup::IsOrdinaryFile(const std::string& path) {
  Directory* directory = DirectoryOf(path);
  if (directory == nullptr) return fs_.IsOrdinaryFile(path);
  if (!directory->path) return false;
  const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
  if (!directory->names) {
    // One call settles a name spelled as on disk.
    const PathKind kind = fs_.KindOf(*directory->path + "/" + std::string(name));
    if (kind != PathKind::None) return kind == PathKind::OrdinaryFile;
    directory->names.emplace(fs_.DirectoryNames(*directory->path));
  }
  const auto match = directory->names->Find(name);
  if (!match) return false;
  if (!directory->ordinaryFiles) {
    std::vector<std::string> ordinary = fs_.OrdinaryFileNames(*directory->path);
    directory->ordinaryFiles.emplace(std::make_move_iterator(ordinary.begin()),
                                     std::make_move_iterator(ordinary.end()));
  }
  return directory->ordinaryFiles->contains(*match);
}

}  // namespace gandrola

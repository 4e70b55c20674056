#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "packlist/text_arena.h"

namespace gandrola {

// Told before and after every change to the entries (not to the selection), so that a view can
// follow in one step however many entries a change touches.
class PackageListObserver {
 public:
  virtual ~PackageListObserver() = default;
  virtual void ListAboutToChange() = 0;
  virtual void ListChanged() = 0;
};

// The package list: entries as bytes in ascending byte order, each with its selected flag. The one
// owner of the list and its selection; the list view writes the user's selection into it.
// The texts live in one arena; an entry is its offset, length and flag in 8 bytes.
class PackageList {
 public:
  static constexpr std::size_t kDefaultCapacity = 2'000'000;

  // The list takes at most capacity entries, and texts of at most textBytes bytes in all.
  explicit PackageList(std::size_t capacity = kDefaultCapacity, std::size_t textBytes = TextArena::kMaxBytes)
      : capacity_(capacity), textBytes_(std::min(textBytes, TextArena::kMaxBytes)) {}

  void SetObserver(PackageListObserver* observer) { observer_ = observer; }

  std::size_t Count() const { return entries_.size(); }
  // Valid until the list next changes.
  std::string_view Text(std::size_t index) const { return TextOf(entries_[index]); }
  bool IsSelected(std::size_t index) const { return entries_[index].selected; }
  std::size_t SelectedCount() const { return selectedCount_; }
  // Sets the selected flag of entry index; the view calls this for the user's selection.
  void SetSelected(std::size_t index, bool selected);
  std::size_t Capacity() const { return capacity_; }

  // Whether an entry equal to text, byte for byte, is in the list; a search of the sorted entries.
  bool IsInList(std::string_view text) const;

  // Adds each text at its sorted place, unselected, in the order given. When the list is full,
  // the texts before the refused one stay added and ListFullError is thrown. The texts are moved
  // into the list: a large batch is not held twice.
  void Add(std::vector<std::string> texts);
  void Add(const std::string& text) { Add(std::vector<std::string>{text}); }
  // As Add, for the texts the list does not hold yet, each once (the first of equal ones): the list
  // is searched in one walk for the whole batch.
  void AddMissing(std::vector<std::string> texts);

  // Removes the selected entries and returns them in list order; the rest keep their order.
  std::vector<std::string> DeleteSelected();

  // Removes every entry.
  void Clear();

 private:
  struct Entry {
    std::uint32_t offset;
    std::uint32_t length : 31;
    std::uint32_t selected : 1;
  };

  class ChangeScope;
  class Room;

  std::string_view TextOf(const Entry& entry) const { return arena_.View(entry.offset, entry.length); }
  // The room left for entries and text bytes. A batch that would not fit beside the arena's
  // removed texts has them swept out first, so that only the live texts count.
  Room RoomFor(const std::vector<std::string>& texts);
  Entry Stored(std::string_view text) { return {arena_.Append(text), static_cast<std::uint32_t>(text.size()), 0}; }
  // Puts texts, in byte order, in their sorted places.
  void Merge(std::vector<std::string> sorted);

  static constexpr std::size_t kSmallBatch = 16;

  TextArena arena_;
  std::vector<Entry> entries_;
  std::size_t selectedCount_ = 0;
  std::size_t capacity_;
  std::size_t textBytes_;
  PackageListObserver* observer_ = nullptr;
};

}  // namespace gandrola

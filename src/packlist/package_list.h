#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
class PackageList {
 public:
  static constexpr std::size_t kDefaultCapacity = 2'000'000;

  explicit PackageList(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  void SetObserver(PackageListObserver* observer) { observer_ = observer; }

  std::size_t Count() const { return entries_.size(); }
  const std::string& Text(std::size_t index) const { return entries_[index].text; }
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
    std::string text;
    bool selected = false;
  };

  class ChangeScope;

  std::size_t Room() const { return capacity_ - std::min(capacity_, entries_.size()); }
  // Puts texts, in byte order, in their sorted places.
  void Merge(std::vector<std::string> sorted);

  static constexpr std::size_t kSmallBatch = 16;

  std::vector<Entry> entries_;
  std::size_t selectedCount_ = 0;
  std::size_t capacity_;
  PackageListObserver* observer_ = nullptr;
};

}  // namespace gandrola

#include "packlist/package_list.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "platform/errors.h"

namespace gandrola {

// Brackets a change of the entries with the observer's two calls, also when it ends in an error.
class PackageList::ChangeScope {
 public:
  explicit ChangeScope(PackageListObserver* observer) : observer_(observer) {
    if (observer_) observer_->ListAboutToChange();
  }
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;
  ~ChangeScope() {
    if (observer_) observer_->ListChanged();
  }

 private:
  PackageListObserver* observer_;
};

// What a batch may still add: entries up to the capacity, bytes up to the arena's limit. The first
// text that does not fit ends the batch, as an insertion into a full list ends the operation.
class PackageList::Room {
 public:
  Room(std::size_t entries, std::size_t bytes) : entries_(entries), bytes_(bytes) {}

  bool Take(std::size_t length) {
    if (full_ || entries_ == 0 || length > bytes_) {
      full_ = true;
      return false;
    }
    --entries_;
    bytes_ -= length;
    return true;
  }

 private:
  std::size_t entries_;
  std::size_t bytes_;
  bool full_ = false;
};

void PackageList::SetSelected(std::size_t index, bool selected) {
  Entry& entry = entries_[index];
  if (entry.selected == selected) return;
  entry.selected = selected;
  selected ? ++selectedCount_ : --selectedCount_;
}

bool PackageList::IsInList(std::string_view text) const {
  const auto place = std::lower_bound(entries_.begin(), entries_.end(), text,
                                      [this](const Entry& entry, std::string_view sought) { return TextOf(entry) < sought; });
  return place != entries_.end() && TextOf(*place) == text;
}

PackageList::Room PackageList::RoomFor(const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const std::string& text : texts) bytes += text.size();
  if (arena_.Size() + bytes > textBytes_ && arena_.Garbage() > 0) arena_.Compact(entries_);
  return {capacity_ - std::min(capacity_, entries_.size()), textBytes_ - std::min(textBytes_, arena_.Size())};
}

void PackageList::Add(std::vector<std::string> texts) {
  if (texts.empty()) return;
  ChangeScope scope(observer_);
  Room room = RoomFor(texts);
  std::size_t taken = 0;
  while (taken < texts.size() && room.Take(texts[taken].size())) ++taken;
  const bool full = taken < texts.size();
  texts.resize(taken);
  // Equal texts are the same bytes: a plain sort orders the batch as a stable one would.
  std::sort(texts.begin(), texts.end());
  Merge(std::move(texts));
  if (full) throw ListFullError();
}

void PackageList::AddMissing(std::vector<std::string> texts) {
  // The texts in byte order, equal ones in the order given: the first of equal ones is the one taken.
  std::vector<std::uint32_t> order(texts.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&texts](std::uint32_t a, std::uint32_t b) {
    const int byText = texts[a].compare(texts[b]);
    return byText != 0 ? byText < 0 : a < b;
  });
  // One walk along the sorted entries finds the texts the list holds.
  std::vector<bool> taken(texts.size(), false);
  std::size_t missing = 0;
  for (std::size_t k = 0, held = 0; k < order.size(); ++k) {
    const std::string& text = texts[order[k]];
    if (k > 0 && texts[order[k - 1]] == text) continue;
    while (held < entries_.size() && TextOf(entries_[held]) < text) ++held;
    if (held < entries_.size() && TextOf(entries_[held]) == text) continue;
    taken[order[k]] = true;
    ++missing;
  }
  if (missing == 0) return;
  ChangeScope scope(observer_);
  // A full list takes the first ones, in the order given.
  Room room = RoomFor(texts);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i]) continue;
    if (room.Take(texts[i].size())) {
      ++kept;
    } else {
      taken[i] = false;
    }
  }
  std::vector<std::string> batch;
  batch.reserve(kept);
  for (const std::uint32_t i : order) {
    if (taken[i]) batch.push_back(std::move(texts[i]));
  }
  Merge(std::move(batch));
  if (kept < missing) throw ListFullError();
}

void PackageList::Merge(std::vector<std::string> sorted) {
  // The batch goes into the arena first, in its order, each string given back as it is stored:
  // a large batch is not held twice.
  std::size_t bytes = 0;
  for (const std::string& text : sorted) bytes += text.size();
  arena_.Reserve(bytes);
  std::vector<Entry> added;
  added.reserve(sorted.size());
  for (std::string& text : sorted) {
    added.push_back(Stored(text));
    std::string().swap(text);
  }
  const auto byText = [this](const Entry& a, const Entry& b) { return TextOf(a) < TextOf(b); };
  entries_.reserve(GrownCapacity(entries_.capacity(), entries_.size() + added.size()));
  if (added.size() <= kSmallBatch) {
    // A few entries go straight to their places, after the equal ones already there.
    for (const Entry& entry : added) {
      entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, byText), entry);
    }
    return;
  }
  // Merged from the back into the grown list: every entry moves once, and no second list is held.
  std::size_t old = entries_.size();
  std::size_t next = added.size();
  entries_.resize(old + next);
  for (std::size_t to = entries_.size(); next > 0;) {
    // An equal text of the batch goes after the ones already there.
    if (old > 0 && byText(added[next - 1], entries_[old - 1])) {
      entries_[--to] = entries_[--old];
    } else {
      entries_[--to] = added[--next];
    }
  }
}

std::vector<std::string> PackageList::DeleteSelected() {
  std::vector<std::string> removed;
  if (selectedCount_ == 0) return removed;
  ChangeScope scope(observer_);
  removed.reserve(selectedCount_);
  // The kept entries close up in place, in their order.
  std::size_t kept = 0;
  for (const Entry& entry : entries_) {
    if (entry.selected) {
      removed.emplace_back(TextOf(entry));
      arena_.Release(entry.length);
    } else {
      entries_[kept++] = entry;
    }
  }
  entries_.resize(kept);
  selectedCount_ = 0;
  if (entries_.capacity() / 2 > entries_.size()) entries_.shrink_to_fit();
  if (arena_.WantsCompaction()) arena_.Compact(entries_);
  return removed;
}

void PackageList::Clear() {
  ChangeScope scope(observer_);
  entries_ = {};
  arena_.Clear();
  selectedCount_ = 0;
}

}  // namespace gandrola

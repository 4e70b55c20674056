#include "packlist/package_list.h"

#include <algorithm>
#include <iterator>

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

void PackageList::SetSelected(std::size_t index, bool selected) {
  Entry& entry = entries_[index];
  if (entry.selected == selected) return;
  entry.selected = selected;
  selected ? ++selectedCount_ : --selectedCount_;
}

bool PackageList::IsInList(std::string_view text) const { return occurrences_.find(text) != occurrences_.end(); }

void PackageList::Add(std::vector<std::string> texts) {
  if (texts.empty()) return;
  ChangeScope scope(observer_);
  const std::size_t room = capacity_ - std::min(capacity_, entries_.size());
  const std::size_t taken = std::min(room, texts.size());

  // Sort the batch, then merge it in: equal texts keep the order in which they came, after the
  // ones already there.
  std::vector<Entry> batch;
  batch.reserve(taken);
  for (std::size_t i = 0; i < taken; ++i) batch.push_back({std::move(texts[i]), false});
  const auto byText = [](const Entry& a, const Entry& b) { return a.text < b.text; };
  std::stable_sort(batch.begin(), batch.end(), byText);
  for (const Entry& entry : batch) ++occurrences_[entry.text];

  if (batch.size() <= kSmallBatch) {
    // A few entries go straight to their places: cheaper than merging the whole list.
    for (Entry& entry : batch) {
      const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, byText);
      entries_.insert(place, std::move(entry));
    }
  } else {
    const auto middle = static_cast<std::ptrdiff_t>(entries_.size());
    entries_.insert(entries_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    std::inplace_merge(entries_.begin(), entries_.begin() + middle, entries_.end(), byText);
  }

  if (taken < texts.size()) throw ListFullError();
}

std::vector<std::string> PackageList::DeleteSelected() {
  std::vector<std::string> removed;
  if (selectedCount_ == 0) return removed;
  ChangeScope scope(observer_);
  removed.reserve(selectedCount_);
  std::vector<Entry> kept;
  kept.reserve(entries_.size() - selectedCount_);
  for (Entry& entry : entries_) {
    if (!entry.selected) {
      kept.push_back(std::move(entry));
      continue;
    }
    auto occurrence = occurrences_.find(entry.text);
    if (--occurrence->second == 0) occurrences_.erase(occurrence);
    removed.push_back(std::move(entry.text));
  }
  entries_ = std::move(kept);
  selectedCount_ = 0;
  return removed;
}

void PackageList::Clear() {
  ChangeScope scope(observer_);
  entries_.clear();
  occurrences_.clear();
  selectedCount_ = 0;
}

}  // namespace gandrola

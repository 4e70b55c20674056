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

void PackageList::SetSelected(std::size_t index, bool selected) {
  Entry& entry = entries_[index];
  if (entry.selected == selected) return;
  entry.selected = selected;
  selected ? ++selectedCount_ : --selectedCount_;
}

bool PackageList::IsInList(std::string_view text) const {
  const auto place = std::lower_bound(entries_.begin(), entries_.end(), text,
                                      [](const Entry& entry, std::string_view sought) { return entry.text < sought; });
  return place != entries_.end() && place->text == text;
}

void PackageList::Add(std::vector<std::string> texts) {
  if (texts.empty()) return;
  ChangeScope scope(observer_);
  const std::size_t taken = std::min(Room(), texts.size());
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
    while (held < entries_.size() && entries_[held].text < text) ++held;
    if (held < entries_.size() && entries_[held].text == text) continue;
    taken[order[k]] = true;
    ++missing;
  }
  if (missing == 0) return;
  ChangeScope scope(observer_);
  // A full list takes the first ones, in the order given.
  const bool full = missing > Room();
  if (full) {
    std::size_t left = Room();
    for (std::size_t i = 0; i < taken.size(); ++i) {
      if (!taken[i]) continue;
      if (left > 0) {
        --left;
      } else {
        taken[i] = false;
      }
    }
  }
  std::vector<std::string> batch;
  batch.reserve(std::min(missing, Room()));
  for (const std::uint32_t i : order) {
    if (taken[i]) batch.push_back(std::move(texts[i]));
  }
  Merge(std::move(batch));
  if (full) throw ListFullError();
}

void PackageList::Merge(std::vector<std::string> sorted) {
  const auto byText = [](const Entry& a, const Entry& b) { return a.text < b.text; };
  if (sorted.size() <= kSmallBatch) {
    // A few entries go straight to their places, after the equal ones already there.
    for (std::string& text : sorted) {
      Entry entry{std::move(text), false};
      entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, byText), std::move(entry));
    }
    return;
  }
  // Merged from the back into the grown list: every entry moves once, and no second list is held.
  std::size_t old = entries_.size();
  std::size_t next = sorted.size();
  entries_.resize(old + next);
  for (std::size_t to = entries_.size(); next > 0;) {
    // An equal text of the batch goes after the ones already there.
    if (old > 0 && sorted[next - 1] < entries_[old - 1].text) {
      entries_[--to] = std::move(entries_[--old]);
    } else {
      entries_[--to] = {std::move(sorted[--next]), false};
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
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].selected) {
      removed.push_back(std::move(entries_[i].text));
    } else if (kept++ != i) {
      entries_[kept - 1] = std::move(entries_[i]);
    }
  }
  entries_.resize(kept);
  selectedCount_ = 0;
  return removed;
}

void PackageList::Clear() {
  ChangeScope scope(observer_);
  entries_.clear();
  selectedCount_ = 0;
}

}  // namespace gandrola

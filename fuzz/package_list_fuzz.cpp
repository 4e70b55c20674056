// The package list against a plain model: a sorted vector with selected flags, deleted by the
// scan that starts again at the top after every removal. Small limits on entries and text bytes
// make the refusals of a full list common, and deletes sweep the texts' arena often.
#include <algorithm>
#include <utility>

#include "fuzz_input.h"
#include "packlist/package_list.h"
#include "platform/errors.h"

using namespace gandrola;

namespace {

using Model = std::vector<std::pair<std::string, bool>>;

void Check(const PackageList& list, const Model& model) {
  if (list.Count() != model.size()) fuzz::Broken("the count follows the model");
  std::size_t selected = 0;
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (list.Text(i) != model[i].first || list.IsSelected(i) != model[i].second) {
      fuzz::Broken("entries and flags follow the model");
    }
    selected += model[i].second ? 1 : 0;
  }
  if (list.SelectedCount() != selected) fuzz::Broken("the selected count follows the model");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::size_t capacity = 1 + input.Byte() % 64;
  const std::size_t textBytes = input.Flag() ? input.Byte() : TextArena::kMaxBytes;
  PackageList list(capacity, textBytes);
  Model model;
  // The first texts, in the order given, that fit beside the model's; the first that does not ends them.
  const auto fitting = [&](const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (const auto& entry : model) bytes += entry.first.size();
    std::size_t count = 0;
    while (count < texts.size() && model.size() + count < capacity && bytes + texts[count].size() <= textBytes) {
      bytes += texts[count++].size();
    }
    return count;
  };
  const auto insert = [&model](const std::string& text) {
    const auto place = std::upper_bound(model.begin(), model.end(), text,
                                        [](const std::string& t, const auto& entry) { return t < entry.first; });
    model.insert(place, {text, false});
  };
  while (!input.Empty()) {
    switch (input.Byte() % 7) {
      case 0: {  // a batch of texts, large enough at times to be merged rather than inserted
        std::vector<std::string> texts(input.Byte() % 24);
        for (std::string& text : texts) text = input.Text().substr(0, 4);
        bool full = false;
        try {
          list.Add(texts);
        } catch (const ListFullError&) {
          full = true;
        }
        const std::size_t taken = fitting(texts);
        if (full != (taken < texts.size())) fuzz::Broken("the list refuses exactly what does not fit");
        for (std::size_t i = 0; i < taken; ++i) insert(texts[i]);
        break;
      }
      case 5: {  // a batch of which only the texts not yet there are added, each once
        std::vector<std::string> texts(input.Byte() % 24);
        for (std::string& text : texts) text = input.Text().substr(0, 4);
        bool full = false;
        try {
          list.AddMissing(texts);
        } catch (const ListFullError&) {
          full = true;
        }
        std::vector<std::string> missing;
        for (const std::string& text : texts) {
          const bool there = std::any_of(model.begin(), model.end(), [&](const auto& e) { return e.first == text; });
          if (!there && std::find(missing.begin(), missing.end(), text) == missing.end()) missing.push_back(text);
        }
        const std::size_t taken = fitting(missing);
        if (full != (taken < missing.size())) fuzz::Broken("AddMissing refuses exactly what does not fit");
        for (std::size_t i = 0; i < taken; ++i) insert(missing[i]);
        break;
      }
      case 6:
        if (input.Byte() % 8 == 0) {
          list.Clear();
          model.clear();
        }
        break;
      case 1:
      case 2:
        if (!model.empty()) {
          const std::size_t index = input.Byte() % model.size();
          const bool selected = input.Flag();
          list.SetSelected(index, selected);
          model[index].second = selected;
        }
        break;
      case 3: {
        std::vector<std::string> removed;
        for (std::size_t i = 0; i < model.size();) {
          if (!model[i].second) {
            ++i;
            continue;
          }
          removed.push_back(model[i].first);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
          i = 0;
        }
        if (list.DeleteSelected() != removed) fuzz::Broken("delete returns the removed entries top first");
        break;
      }
      case 4: {
        const std::string probe = input.Text().substr(0, 4);
        const bool there = std::any_of(model.begin(), model.end(), [&](const auto& e) { return e.first == probe; });
        if (list.IsInList(probe) != there) fuzz::Broken("IsInList follows the model");
        break;
      }
    }
    Check(list, model);
  }
  return 0;
}

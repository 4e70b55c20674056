// The package list against a plain model: a sorted vector with selected flags, deleted by the
// scan that starts again at the top after every removal.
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
  PackageList list(capacity);
  Model model;
  while (!input.Empty()) {
    switch (input.Byte() % 5) {
      case 0: {  // a batch of texts
        std::vector<std::string> texts(input.Byte() % 8);
        for (std::string& text : texts) text = input.Text().substr(0, 4);
        bool full = false;
        try {
          list.Add(texts);
        } catch (const ListFullError&) {
          full = true;
        }
        const std::size_t room = capacity - model.size();
        if (full != (texts.size() > room)) fuzz::Broken("the list refuses exactly what does not fit");
        for (std::size_t i = 0; i < std::min(room, texts.size()); ++i) {
          const auto place = std::upper_bound(model.begin(), model.end(), texts[i],
                                              [](const std::string& t, const auto& entry) { return t < entry.first; });
          model.insert(place, {texts[i], false});
        }
        break;
      }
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

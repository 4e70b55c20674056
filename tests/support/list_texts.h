#pragma once

#include <string>
#include <vector>

#include "packlist/package_list.h"

namespace gandrola::testing {

// The list's entries in list order, to compare as one value.
inline std::vector<std::string> TextsOf(const PackageList& list) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < list.Count(); ++i) texts.emplace_back(list.Text(i));
  return texts;
}

}  // namespace gandrola::testing

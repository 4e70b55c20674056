#include "packlist/package_list.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/errors.h"
#include "support/list_texts.h"

namespace gandrola {
namespace {

using testing::TextsOf;

class CountingObserver : public PackageListObserver {
 public:
  void ListAboutToChange() override { ++aboutToChange; }
  void ListChanged() override { ++changed; }
  int aboutToChange = 0;
  int changed = 0;
};

TEST(PackageList, IsInListComparesExactBytes) {
  PackageList list;
  EXPECT_FALSE(list.IsInList("c:\\mods\\a.mod"));
  list.Add("c:\\mods\\a.mod");
  EXPECT_TRUE(list.IsInList("c:\\mods\\a.mod"));
  EXPECT_FALSE(list.IsInList("C:\\MODS\\A.MOD"));
  EXPECT_FALSE(list.IsInList("c:\\mods\\a.mo"));
}

TEST(PackageList, KeepsEntriesSortedByBytesWithDuplicatesAndNoSelection) {
  PackageList list;
  CountingObserver observer;
  list.SetObserver(&observer);
  list.Add(std::vector<std::string>{"/b", "/a", "/\xC3\xA9", "/B"});
  list.SetSelected(1, true);
  list.Add(std::vector<std::string>{"/b", "/0"});
  EXPECT_EQ((std::vector<std::string>{"/0", "/B", "/a", "/b", "/b", "/\xC3\xA9"}), TextsOf(list));
  // The entry selected before ("/a") kept its flag as it moved down one place.
  EXPECT_EQ(1u, list.SelectedCount());
  EXPECT_TRUE(list.IsSelected(2));
  // One notification per batch, however many entries it holds.
  EXPECT_EQ(2, observer.aboutToChange);
  EXPECT_EQ(2, observer.changed);
}

// The delete scans from the top, and after every removal starts again at 0: its result must be the
// remaining entries in their order, and the removed ones top first.
TEST(PackageList, DeleteMatchesTheRestartingScan) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    PackageList list;
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) texts.push_back("/f" + std::to_string(random() % 25));  // duplicates too
    list.Add(texts);
    for (std::size_t i = 0; i < list.Count(); ++i) list.SetSelected(i, random() % 3 == 0);

    std::vector<std::pair<std::string, bool>> reference;
    for (std::size_t i = 0; i < list.Count(); ++i) reference.emplace_back(list.Text(i), list.IsSelected(i));
    std::vector<std::string> expectedRemoved;
    for (std::size_t i = 0; i < reference.size();) {
      if (reference[i].second) {
        expectedRemoved.push_back(reference[i].first);
        reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
      } else {
        ++i;
      }
    }

    EXPECT_EQ(expectedRemoved, list.DeleteSelected());
    std::vector<std::string> expectedLeft;
    for (const auto& entry : reference) expectedLeft.push_back(entry.first);
    EXPECT_EQ(expectedLeft, TextsOf(list));
    EXPECT_EQ(0u, list.SelectedCount());
    for (const auto& removed : expectedRemoved) {
      const bool stillThere = std::find(expectedLeft.begin(), expectedLeft.end(), removed) != expectedLeft.end();
      EXPECT_EQ(stillThere, list.IsInList(removed)) << removed;
    }
  }
}

TEST(PackageList, AFullListKeepsWhatFitsAndRefusesTheRest) {
  PackageList list(3);
  list.Add("/a");
  EXPECT_THROW(list.Add(std::vector<std::string>{"/d", "/c", "/b"}), ListFullError);
  EXPECT_EQ((std::vector<std::string>{"/a", "/c", "/d"}), TextsOf(list));
  EXPECT_FALSE(list.IsInList("/b"));
  EXPECT_THROW(list.Add("/e"), ListFullError);
  EXPECT_EQ(3u, list.Count());
  try {
    list.Add("/e");
    FAIL() << "a full list took an entry";
  } catch (const ListFullError& error) {
    EXPECT_STREQ("Unable to insert a line", error.what());
  }
}

// A batch of which only the texts the list does not hold are added, each once; a full list takes the
// first of them in the order given.
TEST(PackageList, AddMissingTakesEachNewTextOnce) {
  struct Row {
    const char* name;
    std::size_t capacity;
    std::vector<std::string> before;
    std::vector<std::string> batch;
    std::vector<std::string> after;
    bool full;
    int changes;  // notifications of the batch
  };
  const Row rows[] = {
      {"new texts, sorted in", 10, {"/b", "/d"}, {"/e", "/a", "/c"}, {"/a", "/b", "/c", "/d", "/e"}, false, 1},
      {"held ones left out", 10, {"/b", "/d"}, {"/d", "/c", "/b"}, {"/b", "/c", "/d"}, false, 1},
      {"twice in the batch, once in the list", 10, {}, {"/x", "/y", "/x", "/x"}, {"/x", "/y"}, false, 1},
      {"nothing new, no change", 10, {"/a"}, {"/a", "/a"}, {"/a"}, false, 0},
      {"full: the first new ones as given",
       4,
       {"/m"},
       {"/z", "/m", "/z", "/a", "/q", "/b"},
       {"/a", "/m", "/q", "/z"},
       true,
       1},
      {"a large batch", 100, {"/k05", "/k10"}, {}, {}, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackageList list(row.capacity);
    list.Add(row.before);
    std::vector<std::string> batch = row.batch;
    std::vector<std::string> after = row.after;
    if (batch.empty()) {  // the large batch: more than a few, so that it is merged rather than put in one by one
      for (int i = 20; i > 0; --i) batch.push_back("/k" + std::string(i < 10 ? "0" : "") + std::to_string(i));
      for (int i = 1; i <= 20; ++i) after.push_back("/k" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    CountingObserver observer;
    list.SetObserver(&observer);
    if (row.full) {
      EXPECT_THROW(list.AddMissing(batch), ListFullError);
    } else {
      list.AddMissing(batch);
    }
    EXPECT_EQ(after, TextsOf(list));
    EXPECT_EQ(row.changes, observer.changed);
    EXPECT_EQ(0u, list.SelectedCount());
  }
}

// The texts' bytes are limited as the entries are: the first text beyond the limit ends the batch.
// Deleted texts no longer count, though their bytes stay in the arena until it is swept.
TEST(PackageList, ALimitOnTextBytesRefusesAsAFullListDoes) {
  struct Row {
    const char* name;
    std::size_t textBytes;
    std::vector<std::string> before;
    bool deleteTopFirst;
    std::vector<std::string> batch;
    bool missingOnly;  // AddMissing rather than Add
    std::vector<std::string> after;
    bool full;
  };
  const Row rows[] = {
      {"exactly at the limit", 9, {}, false, {"/aaa", "/bb", "/d"}, false, {"/aaa", "/bb", "/d"}, false},
      {"the first beyond ends the batch", 10, {}, false, {"/aaa", "/bb", "/cccc", "/d"}, false, {"/aaa", "/bb"}, true},
      {"only new texts count", 8, {"/aaa"}, false, {"/aaa", "/bb", "/bb", "/cc"}, true, {"/aaa", "/bb"}, true},
      {"deleted texts no longer count", 8, {"/aaa", "/bbb"}, true, {"/ccc"}, false, {"/bbb", "/ccc"}, false},
      {"nor for AddMissing", 8, {"/aaa", "/bbb"}, true, {"/bbb", "/ccc"}, true, {"/bbb", "/ccc"}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackageList list(PackageList::kDefaultCapacity, row.textBytes);
    list.Add(row.before);
    if (row.deleteTopFirst) {
      list.SetSelected(0, true);
      list.DeleteSelected();
    }
    bool full = false;
    try {
      row.missingOnly ? list.AddMissing(row.batch) : list.Add(row.batch);
    } catch (const ListFullError&) {
      full = true;
    }
    EXPECT_EQ(row.full, full);
    EXPECT_EQ(row.after, TextsOf(list));
  }
}

// Deletes leave the texts' bytes behind until the arena is swept; every entry must still read as
// its own text, through many sweeps, adds in between and flags moved along.
TEST(PackageList, EntriesKeepTheirTextsThroughDeletesAndAdds) {
  std::mt19937 random(11);
  PackageList list;
  std::vector<std::string> model;  // sorted, as the list
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> batch(random() % 40);
    for (std::string& text : batch) text = "/d" + std::to_string(random() % 50) + std::string(random() % 30, 'x');
    list.Add(batch);
    model.insert(model.end(), batch.begin(), batch.end());
    std::sort(model.begin(), model.end());
    for (std::size_t i = 0; i < list.Count(); ++i) list.SetSelected(i, random() % 4 == 0);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < model.size(); ++i) {
      if (!list.IsSelected(i)) kept.push_back(model[i]);
    }
    list.DeleteSelected();
    model = kept;
    ASSERT_EQ(model, TextsOf(list));
    for (const std::string& text : model) ASSERT_TRUE(list.IsInList(text)) << text;
  }
}

TEST(PackageList, ClearEmptiesEntriesSelectionAndIndex) {
  PackageList list;
  list.Add(std::vector<std::string>{"/a", "/b"});
  list.SetSelected(0, true);
  list.Clear();
  EXPECT_EQ(0u, list.Count());
  EXPECT_EQ(0u, list.SelectedCount());
  EXPECT_FALSE(list.IsInList("/a"));
}

}  // namespace
}  // namespace gandrola

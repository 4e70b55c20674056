/*
 * Tests ListFileBytes and PackNameOf. ListFileBytes turns a header and a PackageList into file
 * bytes, which are checked byte for byte and also by splitting them back into lines with
 * SplitTextLines. PackNameOf takes a path's name part up to its first full stop, cut to eight
 * characters, where a character beyond the Basic Multilingual Plane counts as two.
 */
#include "listfiles/list_file.h"

#include <gtest/gtest.h>

#include "packlist/package_list.h"
#include "platform/files.h"
#include "platform/text_lines.h"
#include "state/pack_state.h"

namespace gandrola {
namespace {

TEST(ListFileBytes, HeaderThenEveryEntryInListOrderEachEndedByCrLf) {
  struct Row {
    const char* name;
    std::vector<std::string> entries;
    std::string bytes;
  };
  // The "bytes as they stand" row shows that multi-byte sequences in entries are written
  // unchanged.
  const Row rows[] = {
      {"an empty list is the header alone", {}, std::string(kListHeader) + "\r\n"},
      {"entries in the list's sorted order",
       {"/b.mod", "/a.mod", "songs/c.xm"},
       std::string(kListHeader) + "\r\n/a.mod\r\n/b.mod\r\nsongs/c.xm\r\n"},
      {"doubles stay doubles", {"/a", "/a"}, std::string(kListHeader) + "\r\n/a\r\n/a\r\n"},
      {"bytes as they stand", {"/\xC3\xA9mile.mod"}, std::string(kListHeader) + "\r\n/\xC3\xA9mile.mod\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PackageList list;
    list.Add(row.entries);
    EXPECT_EQ(row.bytes, ListFileBytes(kListHeader, list));
  }
}

TEST(ListFileBytes, ReadBackGiveTheHeaderAndTheEntries) {
  PackageList list;
  // A 255-byte entry reads back whole, so entries in the file are not cut.
  list.Add(std::vector<std::string>{"/x/b.mod", "/x/a.mod", std::string(255, 'l')});
  EXPECT_EQ((std::vector<std::string>{kListHeader, "/x/a.mod", "/x/b.mod", std::string(255, 'l')}),
            SplitTextLines(ListFileBytes(kListHeader, list)));
}

TEST(PackNameOf, TheNamePartUpToItsFirstFullStop) {
  struct Row {
    std::string path;
    std::string packName;
  };
  // "\\", "/" and ":" all end a directory part ("a:b.c.gdl" gives "b"). A full stop in a directory
  // name does not count, and a path that ends in a separator gives an empty name.
  const Row rows[] = {
      {"C:\\LISTS\\PARTY.GDL", "PARTY"},
      {"/home/ann/lists/party.gdl", "party"},
      {"mix", "mix"},
      {"a:b.c.gdl", "b"},
      {"/home/ann/lists.d/noext", "noext"},
      {"/home/ann/.hidden.gdl", ""},
      {"/home/ann/lists/", ""},
      {"/home/ann/lists/my-summer-party.gdl", "my-summe"},  // the field holds 8 characters
      {"/l/\xC3\xA9t\xC3\xA9-\xC3\xA0-nice.gdl", "\xC3\xA9t\xC3\xA9-\xC3\xA0-ni"},
      // Beyond the Basic Multilingual Plane a character counts twice, as in the field.
      {"/l/\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5.gdl",
       "\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5\xF0\x9F\x8E\xB5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(row.packName, PackNameOf(row.path));
  }
}

}  // namespace
}  // namespace gandrola

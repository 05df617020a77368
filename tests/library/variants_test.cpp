/*
 * Checks how variant folders are listed, sorted and matched against a mistyped name. The listing
 * tests build a temporary folder tree, read it through the platform's file layer and look up the
 * result by slot number. The sorting and ranking tests hand their functions lists held in memory,
 * so they touch no disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "library/variants.h"
#include "platform/os_files.h"
#include "support/attributes.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

using Names = std::vector<std::string>;

// Names sort by their upper-case form, as NTFS delivers them: "Alpha" before "a_b".
TEST(ListVariants, FoldersOnlySortedWithoutRegardToCase) {
  test::TempTree tree;
  for (const char* name : {"beta", "Alpha", "gamma", "a_b", "aab", "Zulu"}) {
    tree.MakeFolder(std::string("loadout/1/") + name);
  }
  tree.Write("loadout/1/C.txt", "not a variant");
  platform::OsFiles files;
  const VariantLists lists = ListVariants(files, tree.Path() + "\\loadout");
  // Folding to upper case decides where the underscore goes: 'L' (0x4C) is below '_' (0x5F), so
  // "Alpha" precedes "a_b". Folding to lower case would swap them, as 'l' is 0x6C.
  EXPECT_EQ(lists[1], (Names{"aab", "Alpha", "a_b", "beta", "gamma", "Zulu"}));
}

// Against a plain comparison sort by the same rule, on names built to tie: long shared
// beginnings, case twins, prefixes of each other and bytes above ASCII.
TEST(SortVariantNames, OrdersAsComparingFoldedNamesWould) {
  const auto less = [](const std::string& a, const std::string& b) {
    const auto fold = [](std::string text) {
      for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      return text;
    };
    // Plain char may be signed, and 0xFF would then count as -1 and put "ab\xFF" before "ab~".
    // Compared as unsigned bytes it comes after.
    const auto unsignedLess = [](const std::string& x, const std::string& y) {
      return std::lexicographical_compare(
          x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
            return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
          });
    };
    const std::string fa = fold(a), fb = fold(b);
    // Names that differ by case alone fall back to their raw bytes, so "ABC" precedes "abc". Only
    // identical names can still tie, which leaves one right order to compare with.
    return fa != fb ? unsignedLess(fa, fb) : unsignedLess(a, b);
  };
  std::mt19937 random(7);
  const std::string alphabet = "aAbB_ 9\xE9\xC9~";
  Names names = {"",
                 "Desert Eagle Gold Plated",
                 "desert eagle gold plated",
                 "DESERT EAGLE GOLD",
                 "Desert Eagle Gold Plated 2",
                 "abc",
                 "ABC",
                 "abcd",
                 "ab\xFF",
                 "ab~"};
  for (int i = 0; i < 3000; ++i) {
    // A third of the names share their first 17 bytes, so a sort that looked at 16 bytes alone
    // would leave them in the wrong order.
    std::string name = i % 3 == 0 ? "Variant sixteen+ " : "";
    const int length = int(random() % 24);
    for (int c = 0; c < length; ++c) name += alphabet[random() % alphabet.size()];
    names.push_back(name);
  }
  Names expected = names;
  std::stable_sort(expected.begin(), expected.end(), less);
  SortVariantNames(names);
  EXPECT_EQ(names, expected);
}

// Closest by the distance without regard to case; where that ties, the name nearer in letter case
// comes first, whatever the order of the list.
TEST(ClosestVariantNames, RankByFoldedDistanceThenByCase) {
  struct Case {
    Names names;
    const char* wanted;
    Names closest;
  };
  // In the third case "CLASIC" is 0 edits from "Clasic" once folded and "Clasix" is 1, so "CLASIC"
  // wins although its raw bytes differ in five places. In the fourth, "Classic" is 1 edit away and
  // "Classy" 2, and the limit of 2 drops "Modern".
  const Case cases[] = {
      {{"CLASSIC", "Classic"}, "Clasic", {"Classic", "CLASSIC"}},
      {{"Classic", "CLASSIC"}, "CLASIC", {"CLASSIC", "Classic"}},
      {{"Clasix", "CLASIC"}, "Clasic", {"CLASIC", "Clasix"}},
      {{"Modern", "Classy", "Classic"}, "Clasic", {"Classic", "Classy"}},
      {{}, "Clasic", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted);
    EXPECT_EQ(ClosestVariantNames(c.names, c.wanted, 2), c.closest);
  }
}

TEST(ListVariants, MissingFoldersGiveEmptyListsAndTeamsShareOne) {
  test::TempTree tree;
  tree.MakeFolder("loadout/2/A");
  tree.MakeFolder("loadout/gostek/Green");
  tree.MakeFolder("loadout/gostek/Desert");
  platform::OsFiles files;
  const VariantLists lists = ListVariants(files, tree.Path() + "\\loadout");
  EXPECT_EQ(lists[2], Names{"A"});
  EXPECT_TRUE(lists[14].empty()) << "no \\law\\ folder";
  EXPECT_EQ(lists[15], (Names{"Desert", "Green"}));
  EXPECT_EQ(lists[16], lists[15]);
}

TEST(ListVariants, WindowsOnlyHiddenAndSystemFoldersAreNotOffered) {
  test::TempTree tree;
  tree.MakeFolder("loadout/3/Shown");
  tree.MakeFolder("loadout/3/Hidden");
  tree.MakeFolder("loadout/3/System");
  // Where either attribute cannot be set, all three folders would be ordinary ones and the
  // expectation below would not apply, so the test is skipped.
  if (!test::SetHiddenAttribute(tree.Root() / "loadout" / "3" / "Hidden") ||
      !test::SetSystemAttribute(tree.Root() / "loadout" / "3" / "System")) {
    GTEST_SKIP() << "this OS has no hidden or system attribute";
  }
  platform::OsFiles files;
  EXPECT_EQ(ListSlotVariants(files, tree.Path() + "\\loadout", SlotAt(3)), Names{"Shown"});
}

}  // namespace
}  // namespace loadout

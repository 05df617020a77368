#include <gtest/gtest.h>

#include "library/variants.h"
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
  platform::Files files;
  const VariantLists lists = ListVariants(files, tree.Path() + "\\loadout");
  EXPECT_EQ(lists[0], (Names{"aab", "Alpha", "a_b", "beta", "gamma", "Zulu"}));
}

TEST(ListVariants, MissingFoldersGiveEmptyListsAndTeamsShareOne) {
  test::TempTree tree;
  tree.MakeFolder("loadout/2/A");
  tree.MakeFolder("loadout/gostek/Green");
  tree.MakeFolder("loadout/gostek/Desert");
  platform::Files files;
  const VariantLists lists = ListVariants(files, tree.Path() + "\\loadout");
  EXPECT_EQ(lists[1], Names{"A"});
  EXPECT_TRUE(lists[13].empty()) << "no \\law\\ folder";
  EXPECT_EQ(lists[14], (Names{"Desert", "Green"}));
  EXPECT_EQ(lists[15], lists[14]);
}

TEST(ListVariants, WindowsOnlyHiddenAndSystemFoldersAreNotOffered) {
  test::TempTree tree;
  tree.MakeFolder("loadout/3/Shown");
  tree.MakeFolder("loadout/3/Hidden");
  tree.MakeFolder("loadout/3/System");
  if (!test::SetHiddenAttribute(tree.Root() / "loadout" / "3" / "Hidden") ||
      !test::SetSystemAttribute(tree.Root() / "loadout" / "3" / "System")) {
    GTEST_SKIP() << "this OS has no hidden or system attribute";
  }
  platform::Files files;
  EXPECT_EQ(ListSlotVariants(files, tree.Path() + "\\loadout", SlotAt(3)), Names{"Shown"});
}

}  // namespace
}  // namespace loadout

// new-variant: a variant folder to fill in, with the list of the files its slot reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "check/variant_skeleton.h"
#include "library/copy_lists.h"
#include "library/slot_table.h"
#include "platform/os_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

// Each of the teams' pictures is told by what it shows, not as a part of the soldier at large.
TEST(VariantSkeleton, EverySoldierPictureIsToldByWhatItShows) {
  for (const int slot : {15, 16}) {
    for (const CopyRow& row : CopyListFor(slot)) {
      const std::string role = FileRole(row.source);
      EXPECT_EQ(role.rfind("the soldier's ", 0), 0u) << row.source << ": " << role;
    }
  }
  EXPECT_EQ(FileRole("\\Gostek-gfx\\ranny\\klata2.bmp"),
            "the soldier's chest, second picture, wounded");
  EXPECT_EQ(FileRole("\\Gostek-gfx\\hair12.bmp"),
            "the soldier's hair, first style, second picture");
  EXPECT_EQ(FileRole("\\sfx\\ak74-fire.wav"), "the sound of a shot");
}

// A name that a variant or a file of the slot's folder has, in any letter case, is refused with
// the folder's own spelling, and nothing there is touched.
TEST(VariantSkeleton, ANameTakenByAVariantOrAFileIsRefusedAndLeftAlone) {
  test::LibraryFixture lib;
  lib.tree.Write("loadout/3/notes", "a note of the maker's");
  lib.tree.Write("loadout/3/todo.txt", "to do");
  lib.AddVariant(3, "MyAK");
  platform::OsFiles files;
  const struct {
    const char* name;
    const char* said;
  } cases[] = {{"notes", "holds a file \"notes\""},
               {"TODO.TXT", "holds a file \"todo.txt\""},
               {"myak", "has a variant \"MyAK\" already"}};
  for (const auto& taken : cases) {
    SCOPED_TRACE(taken.name);
    const SkeletonReport report = MakeVariantSkeleton(files, lib.LibraryRoot(), 3, taken.name, {});
    EXPECT_FALSE(report.Made());
    EXPECT_NE(report.refusal.find(taken.said), std::string::npos) << report.refusal;
  }
  EXPECT_EQ(lib.tree.Read("loadout/3/notes"), "a note of the maker's");
  EXPECT_EQ(lib.tree.Read("loadout/3/todo.txt"), "to do");
  EXPECT_TRUE(lib.tree.Exists("loadout/3/MyAK/3.bmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(lib.tree.Root() / "loadout" / "3"),
                          fs::directory_iterator()),
            3);
}

}  // namespace
}  // namespace loadout

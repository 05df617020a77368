// The library is outside input to import and new-variant too: a link planted where a variant is
// built, set aside or kept leads no write or delete outside; what a stopped import left is swept,
// never offered; and an import never reads a mod an Apply is writing.
#include <gtest/gtest.h>

#include <filesystem>

#include "check/variant_skeleton.h"
#include "import/import.h"
#include "library/game_layout.h"
#include "library/slot_table.h"
#include "library/variant_name.h"
#include "library/variants.h"
#include "platform/os_files.h"
#include "support/attributes.h"
#include "support/clean_mod_fixture.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

constexpr char kMod[] = "game/mods/mymod";

class HostileLibraryImportTest : public ::testing::Test {
 protected:
  HostileLibraryImportTest() {
    for (const int slot : {3, 14}) lib.AddVariant(slot, "A");
    lib.tree.Write("outside/victim/keep.txt", "a file outside the library");
  }
  ImportReport Import(const std::string& name, bool replace, PerSlot<bool> slots = {}) const {
    platform::OsFiles files((lib.tree.Root() / kMod).string());
    ImportRequest request;
    request.libraryRoot = lib.LibraryRoot();
    request.variant = name;
    request.replace = replace;
    request.slotsAsked = slots;
    return ImportMod(files, request);
  }
  fs::path Outside() const { return lib.tree.Root() / "outside" / "victim"; }

  test::LibraryFixture lib;
};

// Each place a build writes through: its own folder, the folder the variant it replaces is set
// aside in, the variant it replaces and the slot's folder. On Linux the write went through the
// link; under Wine the folder it leads to was deleted or moved into the library.
TEST_F(HostileLibraryImportTest, ALinkWhereAVariantIsBuiltOrSetAsideLeadsNothingOutside) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  const struct {
    const char* link;
    const char* variant;
    bool replace;
    int slot;
  } cases[] = {
      {"loadout/3/Imp.loadout-import", "Imp", false, 3},
      {"loadout/3/A.loadout-replaced", "A", true, 3},
      {"loadout/3/Imp", "Imp", true, 3},
      {"loadout/law", "Imp", false, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const fs::path link = lib.tree.Root() / c.link;
    std::string why;
    if (std::string(c.link) == "loadout/law") fs::rename(link, lib.tree.Root() / "law-aside");
    if (!test::MakeLink(Outside(), link, true, why)) GTEST_SKIP() << "no links here: " << why;
    const auto outside = TreeOf(lib.tree.Root() / "outside");
    PerSlot<bool> slots;
    slots[c.slot] = true;
    const ImportReport report = Import(c.variant, c.replace, slots);
    EXPECT_FALSE(report.bySlot[c.slot].made);
    ASSERT_FALSE(report.failures.empty());
    EXPECT_NE(report.failures[0].reason.find("link"), std::string::npos)
        << report.failures[0].reason;
    EXPECT_EQ(TreeOf(lib.tree.Root() / "outside"), outside);
    EXPECT_TRUE(test::IsLink(link)) << "the link stays where it was";

    // new-variant writes nothing through a link on the way either.
    platform::OsFiles files;
    const SkeletonReport made = MakeVariantSkeleton(files, lib.LibraryRoot(), c.slot, "Mine", {});
    if (std::string(c.link) == "loadout/law") {
      EXPECT_FALSE(made.Made());
    }
    EXPECT_EQ(TreeOf(lib.tree.Root() / "outside"), outside);
    ASSERT_TRUE(test::RemoveLink(link));
    if (std::string(c.link) == "loadout/law") fs::rename(lib.tree.Root() / "law-aside", link);
    fs::remove_all(lib.tree.Root() / "loadout/3/Mine");
    fs::remove_all(lib.tree.Root() / "loadout/law/Mine");
  }
}

// What an import killed part-way leaves is never offered or taken as a variant, and the next
// import of the name sweeps it; a variant it had set aside to replace comes back first.
TEST_F(HostileLibraryImportTest, WhatAStoppedImportLeftIsNeverOfferedAndIsSweptOrPutBack) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  lib.tree.Write("loadout/3/Half.loadout-import/weapons-gfx/ak74.bmp", "half a variant");
  lib.AddVariant(3, "Old");
  fs::rename(lib.tree.Root() / "loadout/3/Old", lib.tree.Root() / "loadout/3/Old.loadout-replaced");
  const auto setAside = TreeOf(lib.tree.Root() / "loadout/3/Old.loadout-replaced");

  platform::OsFiles files;
  EXPECT_EQ(ListSlotVariants(files, lib.LibraryRoot(), SlotAt(3)), std::vector<std::string>{"A"});
  EXPECT_FALSE(MatchVariant(files, lib.LibraryRoot(), 3, "Half.loadout-import").refusal.empty());
  for (const char* name : {"X.loadout-import", "X.loadout-replaced"}) {
    EXPECT_FALSE(VariantNameRefusal(name).empty()) << name;
  }

  PerSlot<bool> three;
  three[3] = true;
  EXPECT_TRUE(Import("Half", false, three).bySlot[3].made);
  EXPECT_FALSE(lib.tree.Exists("loadout/3/Half.loadout-import"));
  EXPECT_NE(lib.tree.Read("loadout/3/Half/weapons-gfx/ak74.bmp"), "half a variant");

  // The name of the variant set aside is taken again, by the variant it was.
  const ImportReport again = Import("Old", false, three);
  EXPECT_FALSE(again.bySlot[3].made);
  EXPECT_NE(again.bySlot[3].notMade.find("--replace"), std::string::npos);
  EXPECT_EQ(TreeOf(lib.tree.Root() / "loadout/3/Old"), setAside);
  EXPECT_FALSE(lib.tree.Exists("loadout/3/Old.loadout-replaced"));
}

// A leftover that cannot be swept is a failure, and nothing is built over it.
TEST_F(HostileLibraryImportTest, ALeftoverThatCannotBeSweptStopsTheBuildAndSaysSo) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  lib.tree.Write("loadout/3/Half.loadout-import/weapons-gfx/ak74.bmp", "half a variant");
  test::FaultyFiles files((lib.tree.Root() / kMod).string(), 1);
  ImportRequest request;
  request.libraryRoot = lib.LibraryRoot();
  request.variant = "Half";
  request.slotsAsked[3] = true;
  const ImportReport report = ImportMod(files, request);
  EXPECT_FALSE(report.bySlot[3].made);
  ASSERT_FALSE(report.failures.empty());
  EXPECT_NE(report.failures[0].path.find("Half.loadout-import"), std::string::npos)
      << report.failures[0].path;
  EXPECT_EQ(report.failures[0].reason, test::FaultyFiles::kReason);
  EXPECT_FALSE(lib.tree.Exists("loadout/3/Half"));
}

// An Apply of the mod holds its lock: an import then reads nothing and says why.
TEST_F(HostileLibraryImportTest, AnImportWaitsForNoApplyAndReadsNoModBeingWritten) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  const auto library = TreeOf(lib.tree.Root() / "loadout");
  platform::OsFiles game(lib.GameFolder());
  platform::FileLock held;
  ASSERT_TRUE(game.TryLock(ApplyLockPath("mymod"), held).Done());
  const ImportReport busy = Import("Busy", false);
  EXPECT_TRUE(busy.Refused());
  EXPECT_NE(busy.refusal.find("an Apply is writing this mod"), std::string::npos) << busy.refusal;
  EXPECT_EQ(TreeOf(lib.tree.Root() / "loadout"), library);
  held = platform::FileLock();
  EXPECT_TRUE(Import("Busy", false).bySlot[3].made);
}

}  // namespace
}  // namespace loadout
